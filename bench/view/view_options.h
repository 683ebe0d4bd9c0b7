// What `corvane-bench view` is told: the live panel's options, and the window's own. The
// values alone: bench/commands/view_options.h declares them on the command line.
#pragma once

#include <optional>
#include <string>

#include "bench/live/live_options.h"
#include "view_geometry.h"

namespace view {

struct ViewOptions {
  live::LiveOptions live;                 // the panel, its module and what drives it
  std::optional<std::string> screenshot;  // written after `frames` frames, then the viewer exits
  std::optional<int> frames;              // exit after this many frames
  std::optional<std::string> sound_log;   // every sound the module plays, one line each
  std::optional<Size> window_size;        // default: the panel's own size
  bool paused = false;                    // start paused after the first frame
  bool controls = true;                   // show the aircraft controls below the panel
  bool verbose = false;                   // SDL's and its libraries' own messages let through
};

}  // namespace view
