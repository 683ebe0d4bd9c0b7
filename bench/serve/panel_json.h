// The panel's side of the conversation as JSON: the page's set-up (the window, the windows
// there are, the controls' table, the hover map), the controls' state with the status line's
// parts, and /status for scripts and tests.
#pragma once

#include <cstdint>
#include <string>

#include "bench/live/live_session.h"

namespace serve {

// What the panel thread knows beyond the panel run itself.
struct RunFigures {
  uint64_t frame;  // frames served since the start, over every restart of a scenario
  double rate;     // frames per second over the last second
};

// {"type": "setup", "width", "height", "frame_rate", "window", "windows", "controls",
//  "hover"}
std::string setup_json(live::LiveSession& panel);
// {"type": "state", "frame", "source", "progress", "link", "rate", "edit_error", "values":
//  [[value or null, "text"], ...]} in the controls' order; "edit_error" is why the last edit
//  of the panel's files was not taken, null once one is.
std::string state_json(live::LiveSession& panel, const RunFigures& figures);
// {"frame", "sim_time", "source", "link", "rate", "window", "edit_error", "inputs": {column:
//  value or null}, "events": {"sent", "last": {"event", "value"} or null}}; the hub adds
//  "clients".
std::string status_json(live::LiveSession& panel, const RunFigures& figures);

}  // namespace serve
