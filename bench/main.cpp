// corvane-bench: the panel bench, playing the simulator's part for corvane.gau.
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "inspect/module_commands.h"
#include "layout/panel_command.h"
#include "run/render_command.h"
#include "view/view_command.h"

namespace {

// Goes to the error stream, leaving standard output to the commands. The 2 it returns tells a
// command line that was not understood from the 1 of a command that threw.
int usage() {
  std::cerr << "usage: corvane-bench inspect [--json] [module]\n"
               "       corvane-bench check [module]\n"
               "       corvane-bench panel [panel.cfg] [--gauges DIR]... [--json]\n"
               "       corvane-bench render [scenario.json] [options]   (render --help)\n"
               "       corvane-bench view [panel.cfg] [module] [options] (view --help)\n"
               "  inspect   print the gauges, element trees and tables the host sees\n"
               "  check     report every problem a host would meet in the records and pictures\n"
               "  panel     what the bench reads of a panel.cfg: windows, gauges, warnings\n"
               "  render    play a scenario on the module and write frames, sheet and sound\n"
               "  view      the panel in a window, with mouse, aircraft controls and sound\n"
               "  module    corvane.gau (default build/corvane.gau) or the ELF build (.so)\n";
  return 2;
}

}  // namespace

// The exit status is whatever the chosen command returns, and an exception derived from
// std::exception becomes one line of error text and status 1.
int main(int argc, char** argv) {
  try {
    // Without arguments: the built-in scenario on the default module and panel.
    if (argc < 2) return run::render_command(0, argv + argc);
    // Each command gets its arguments without the program and command names: "panel a.cfg --json"
    // has an argc of 4 and passes on 2. With nothing after the name the count is 0 and the pointer
    // rests on argv's closing null.
    if (std::strcmp(argv[1], "inspect") == 0) return inspect::inspect_command(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "check") == 0) return inspect::check_command(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "panel") == 0) return layout::panel_command(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "render") == 0) return run::render_command(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "view") == 0) return view::view_command(argc - 2, argv + 2);
  } catch (const std::exception& error) {
    std::cerr << "corvane-bench: " << error.what() << "\n";
    return 1;
  }
  // Reached only when the first argument names no command, since each match above returns.
  return usage();
}
