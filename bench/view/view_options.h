// The command line of `corvane-bench view`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/flightgear/fg_source_options.h"
#include "bench/run/panel_run.h"
#include "view_geometry.h"

namespace view {

// The module, panel, window and pictures as for every panel front end.
struct ViewOptions : run::PanelOptions {
  std::optional<std::string> scenario;    // played in the window
  std::optional<std::string> screenshot;  // written after `frames` frames, then the viewer exits
  std::optional<int> frames;              // exit after this many frames
  std::optional<std::string> sound_log;   // every sound the module plays, one line each
  std::optional<Size> window_size;        // default: the panel's own size
  bool paused = false;                    // start paused after the first frame
  bool controls = true;                   // show the aircraft controls below the panel
  bool verbose = false;                   // SDL's and its libraries' own messages let through
  flightgear::FgLiveOptions flightgear;   // FlightGear as the simulator
  std::optional<std::string> replay;      // a FlightGear recording played in the window
};

// The viewer's command, its options read into `options` (which outlives it).
std::unique_ptr<cli::Command> view_command_line(ViewOptions& options);

// `arguments` are those after "view". Throws cli::UsageError, or cli::HelpAsked for --help.
ViewOptions parse_view_options(const std::vector<std::string>& arguments);

}  // namespace view
