// What a live front end (the viewer's window, the server's pages) is told of the panel it
// shows, apart from what its window or its sockets take: the options every panel front end
// takes, and what drives the simulator (a scenario, FlightGear live or a recording; without
// one, the aircraft controls). The values alone: bench/commands/live_options.h declares them
// once for both front ends.
#pragma once

#include <optional>
#include <string>

#include "bench/flightgear/fg_live_options.h"
#include "bench/run/panel_options.h"

namespace live {

struct LiveOptions : run::PanelOptions {
  std::optional<std::string> scenario;   // played live
  flightgear::FgLiveOptions flightgear;  // FlightGear as the simulator
  std::optional<std::string> replay;     // a FlightGear recording played live
};

}  // namespace live
