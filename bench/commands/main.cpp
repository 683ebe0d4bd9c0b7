// corvane-bench: the panel bench, playing the simulator's part for corvane.gau.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
#include "module/windows/version_info.h"
#include "module_commands.h"
#include "panel_command.h"
#include "render_command.h"
#include "serve_command.h"
#include "view_command.h"

namespace {

using Arguments = std::vector<std::string>;

// One row per command. Dispatch, the usage lines and the summaries all read the same table, so a
// new row is enough to make a command known to each of them.
struct BenchCommand {
  const char* name;
  int (*run)(const Arguments& arguments);  // the words after the command's name
  const char* usage;
  const char* summary;
};

// clang-format off
const BenchCommand kCommands[] = {
    {"inspect", inspect::inspect_command, "[--json] [module]",
     "print the gauges, element trees and tables the host sees"},
    {"check", inspect::check_command, "[module]",
     "report every problem a host would meet in the records and pictures"},
    {"panel", layout::panel_command, "[panel.cfg] [options]",
     "what the bench reads of a panel.cfg: windows, gauges, warnings"},
    {"render", run::render_command, "[scenario.json] [options]",
     "play a scenario (or FlightGear's packets) on the module: frames, sheet, sound"},
    {"view", view::view_command, "[panel.cfg] [module] [options]",
     "the panel in a window, with mouse, aircraft controls and sound"},
    {"serve", serve::serve_command, "[panel.cfg] [module] [options]",
     "the panel in web browsers: tablets and other screens beside the sim"},
};
// clang-format on

void usage(std::ostream& out) {
  out << "usage: corvane-bench <command> [arguments]\n";
  for (const BenchCommand& c : kCommands) {
    out << "       corvane-bench " << c.name << " " << c.usage << "\n";
  }
  for (const BenchCommand& c : kCommands) {
    // Pads the name to a column of 10: "inspect" gets 3 spaces. A name must not be longer than 10
    // characters, as the unsigned difference would wrap to a huge count.
    out << "  " << c.name << std::string(10 - std::string(c.name).size(), ' ') << c.summary << "\n";
  }
  out << "corvane-bench <command> --help (or corvane-bench help <command>) lists a command's\n"
         "options; corvane-bench --version names the release. Without a command: the built-in\n"
         "demo scenario on build/corvane.gau with panels/panel.cfg, as `render`.\n";
}

// Matches the whole name, case included; nullptr when there is none. The pointer goes into the
// static table, so it stays valid.
const BenchCommand* find_command(const std::string& name) {
  for (const BenchCommand& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments words(argv + 1, argv + argc);
  try {
    // Without arguments: the built-in scenario on the default module and panel.
    if (words.empty()) return run::render_command({});
    // `words` is not empty from here on, so words[0] exists. Only the first word is looked at: a
    // --version after a command's name goes to that command.
    if (words[0] == "--version" || words[0] == "version") {
      std::cout << "corvane-bench " << CORVANE_VERSION_TEXT << "\n";
      return 0;
    }
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
      if (words.size() == 1) {
        // Help that was asked for goes to standard output with status 0; the same text after a
        // mistake goes to standard error with status 2.
        usage(std::cout);
        return 0;
      }
      // "help render": the command's own help.
      if (const BenchCommand* c = find_command(words[1])) return c->run({"--help"});
      std::cerr << "corvane-bench: no command \"" << words[1] << "\" to help with\n";
      usage(std::cerr);
      return cli::kUsageErrorStatus;
    }
    // The command's name is dropped, so "render a.json --jobs 4" hands over "a.json", "--jobs" and
    // "4".
    if (const BenchCommand* c = find_command(words[0])) {
      return c->run(Arguments(words.begin() + 1, words.end()));
    }
  } catch (const std::exception& error) {
    // Errors that are not about usage pass through cli::run and end here with status 1, which
    // keeps them apart from the 2 of a mistyped command line.
    std::cerr << "corvane-bench: " << error.what() << "\n";
    return 1;
  }
  // Reached only when no row matched, since a command that was found has returned or thrown.
  std::cerr << "corvane-bench: unknown command \"" << words[0] << "\"\n";
  usage(std::cerr);
  return cli::kUsageErrorStatus;
}
