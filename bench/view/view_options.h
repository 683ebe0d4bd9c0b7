// The command line of `corvane-bench view`.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/flightgear/fg_live_options.h"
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
  flightgear::FgLiveOptions flightgear;   // FlightGear as the simulator
};

struct ViewUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct ViewHelpAsked {};

// `arguments` are those after "view". Throws ViewUsageError, or ViewHelpAsked for --help.
ViewOptions parse_view_options(const std::vector<std::string>& arguments,
                               const std::string& default_module);

extern const char* const kViewUsage;

}  // namespace view
