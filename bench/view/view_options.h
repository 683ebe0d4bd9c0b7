// The command line of `corvane-bench view`: the live panel's options, and the window's own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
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

// The viewer's command, its options read into `options` (which outlives it).
std::unique_ptr<cli::Command> view_command_line(ViewOptions& options);

// `arguments` are those after "view". Throws cli::UsageError, or cli::HelpAsked for --help.
ViewOptions parse_view_options(const std::vector<std::string>& arguments);

}  // namespace view
