#include "panel_command.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/layout/panel_layout.h"
#include "bench/run/panel_module.h"
#include "bench/run/window_choice.h"
#include "bench/layout/panel_report.h"
#include "panel_options.h"

namespace layout {

namespace {

using run::kModuleName;  // the module whose gauges the bench runs
constexpr int kJsonIndent = 2;

using run::default_panel_file;

struct PanelArguments {
  std::optional<std::string> panel;   // default: default_panel_file()
  std::optional<std::string> module;  // default: the gauges folders' corvane.gau
  std::vector<std::string> gauges;
  bool json = false;
};

// The gauges of the module found; none when there was none to find.
RunModule module_gauges(const run::PanelModule& found) {
  if (!found.module) return {kModuleName, {}, false, ""};
  RunModule gauges = run_module(kModuleName, *found.module->linkage(), *found.pictures);
  gauges.file = found.choice->file;
  gauges.named = found.choice->named;
  return gauges;
}

// The survey of the panel, as a table or as JSON; 0 with or without warnings.
int report(const PanelArguments& args) {
  const std::string panel = args.panel.value_or(default_panel_file());
  const PanelConfig config = read_panel_config(panel);
  const run::PanelModule found = run::open_panel_module(
      panel, {.module = args.module, .gauges = args.gauges, .pictures = std::nullopt},
      [](const std::string& warning) { std::cerr << "corvane-bench panel: " << warning << "\n"; });
  const PanelSurvey survey = survey_panel(config, found.gauge_folders, module_gauges(found));
  if (args.json) {
    std::cout << panel_json(survey).dump(kJsonIndent, ' ', false,
                                         nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
  } else {
    print_panel_table(survey, std::cout);
  }
  return 0;
}

}  // namespace

int panel_command(const std::vector<std::string>& arguments) {
  PanelArguments args;
  cli::Command command("panel",
                       "What the bench reads of a panel.cfg: its windows, each gauge line and "
                       "whether the\nbench can run it, and every warning.",
                       "[panel.cfg] [options]");
  const char* const panel_help =
      "default: the panel.cfg of the current folder (in any case)\n"
      "when it holds one, else the project's panels/panel.cfg";
  command.words("panel.cfg", panel_help,
                [&args](const std::string& word) { cli::take_panel_file(args.panel, word); });
  cli::add_panel_file_option(command, args.panel, std::string("the same; ") + panel_help);
  cli::add_module_option(command, args.module);
  cli::add_gauges_option(command, args.gauges);
  command.flag("--json", "the windows, gauge lines and warnings as JSON",
               [&args] { args.json = true; });
  // The path alone on its line: a folder a few levels deep is wider than a terminal.
  command.footer("here, with none named:\n  " + default_panel_file());
  return cli::run(command, arguments, [&] { return report(args); });
}

}  // namespace layout
