// `corvane-bench render`: plays a scenario on the module through the host cycle and writes
// what the panel showed: PNG frames, a contact sheet of the scenario's chosen moments and a
// WAV track of the sounds the module played, each at its frame's time.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "panel_run.h"
#include "render_driver.h"
#include "render_plan.h"

namespace run {

// The module, panel, window and pictures as for every panel front end; the length and the
// frames written as for every render, defaulting to the scenario's; the output folder (by
// default named after the scenario's file) and the jobs as for every render.
struct RenderOptions : PanelOptions, RenderPlan, RenderOutputOptions {
  std::optional<std::string> scenario;  // a scenario file; nullopt: the built-in one
};

// Throws std::runtime_error naming the file (and line) at fault. Progress goes to `progress`.
RenderResult run_render(const RenderOptions& options, std::ostream& progress);

}  // namespace run
