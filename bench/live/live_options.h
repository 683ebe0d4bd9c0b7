// What a live front end (the viewer's window, the server's pages) is told of the panel it
// shows, apart from what its window or its sockets take: the options every panel front end
// takes, and what drives the simulator (a scenario, FlightGear live or a recording; without
// one, the aircraft controls). Declared once here for both.
#pragma once

#include <optional>
#include <string>

#include "bench/cli/command_line.h"
#include "bench/flightgear/fg_source_options.h"
#include "bench/run/panel_run.h"

namespace live {

struct LiveOptions : run::PanelOptions {
  std::optional<std::string> scenario;   // played live
  flightgear::FgLiveOptions flightgear;  // FlightGear as the simulator
  std::optional<std::string> replay;     // a FlightGear recording played live
};

// The panel words and options, --scenario with the front end's own words on what a scenario
// does there (`scenario_help`), FlightGear and --replay; and the rule that one source at most
// drives the values.
void add_live_options(cli::Command& command, LiveOptions& options,
                      const std::string& scenario_help);

}  // namespace live
