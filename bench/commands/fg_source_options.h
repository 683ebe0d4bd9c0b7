// FlightGear as the source of a panel front end, declared once for every command that flies
// with it, in a "FlightGear" group of its help: --flightgear [HOST:]PORT (its corvane-out
// packets, live), --flightgear-send HOST:PORT (the knobs back to its corvane-in) and, where
// the command plays recordings, --replay FILE.
#pragma once

#include <optional>
#include <string>

#include "bench/cli/command_line.h"
#include "bench/flightgear/fg_live_options.h"

namespace flightgear {

constexpr const char* kFlightGearGroup = "FlightGear";

void add_flightgear_options(cli::Command& command, FgLiveOptions& options);
void add_replay_option(cli::Command& command, std::optional<std::string>& recording);

// A live front end (the viewer, the server) takes one source at most: a scenario, FlightGear
// live or a recording; --flightgear-send only with --flightgear. Throws cli::UsageError.
void check_one_source(const std::optional<std::string>& scenario, const FgLiveOptions& live,
                      const std::optional<std::string>& recording);

}  // namespace flightgear
