// The FlightGear side of `corvane-bench render`: the options only a render from FlightGear's
// packets takes (in the help's "FlightGear" group), the rules among them, and what it prints.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/flightgear/fg_render.h"

namespace flightgear {

// Declares --flightgear, --flightgear-send, --replay and the options of their render; each
// one given of the render's own (not a source) is named in `given`.
void add_flightgear_render_options(cli::Command& command, FgRenderOptions& options,
                                   std::vector<std::string>& given);
// True when the options ask for FlightGear as the source.
bool wants_flightgear_render(const FgRenderOptions& options);
// The rules among the options; throws cli::UsageError.
void check_flightgear_render(const FgRenderOptions& options);
// The render's summary lines.
void print_flightgear_render(const FgRenderOptions& options, const FgRenderResult& result,
                             std::ostream& out);

}  // namespace flightgear
