// What every panel front end is told of the panel it runs: the values its command line gives
// (bench/commands/panel_options.h declares them), apart from the command line so that the
// run does not depend on it.
#pragma once

#include <optional>
#include <string>

#include "window_choice.h"

namespace run {

struct PanelOptions {
  std::optional<std::string> module;    // corvane.gau, or the ELF build (.so); default: the
                                        // one the gauges folders give
  std::optional<std::string> panel;     // panel.cfg; default: the scenario's (the built-in
                                        // demo's: default_panel_file())
  WindowChoice window;                  // which of its windows, and the gauges folders
  std::optional<std::string> pictures;  // a directory of bitmap_XXXX.bmp files instead of the
                                        // module's own bitmap resources
  bool night = false;                   // start at night
};

}  // namespace run
