// `corvane-bench render`: plays a scenario on the module through the host cycle and writes
// what the panel showed: PNG frames, a contact sheet of the scenario's chosen moments and a
// WAV track of the sounds the module played, each at its frame's time.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "panel_run.h"
#include "render_plan.h"

namespace run {

// The module, panel, window and pictures as for every panel front end; the length and the
// frames written as for every render, defaulting to the scenario's.
struct RenderOptions : PanelOptions, RenderPlan {
  std::optional<std::string> scenario;  // a scenario file; nullopt: the built-in one
  std::string out;                      // output directory; empty: build/render/<scenario>
  int jobs = 1;                         // threads drawing and writing frames; 1: the calling
                                        // thread alone
  bool progress_on_terminal = false;    // the progress stream is a terminal: redraw one line
};

struct RenderResult {
  int frames_rendered = 0;
  int frames_written = 0;
  int sounds = 0;
  std::string frame_pattern;  // "<out>/frame_%05d.png"
  std::string sheet;
  std::string sound_track;
};

// Throws std::runtime_error naming the file (and line) at fault. Progress goes to `progress`.
RenderResult run_render(const RenderOptions& options, std::ostream& progress);

}  // namespace run
