// The options of a live front end (view, serve), declared once for both: the panel words and
// options, what drives the simulator, and the rule that one source at most drives the values.
#pragma once

#include <string>

#include "bench/cli/command_line.h"
#include "bench/live/live_options.h"

namespace live {

// The panel words and options, --scenario with the front end's own words on what a scenario
// does there (`scenario_help`), FlightGear and --replay; and the rule that one source at most
// drives the values.
void add_live_options(cli::Command& command, LiveOptions& options,
                      const std::string& scenario_help);

}  // namespace live
