#include "panel_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/cli/panel_options.h"
#include "bench/host/module_file.h"
#include "bench/layout/gauge_folders.h"
#include "bench/layout/panel_layout.h"
#include "bench/project_paths.h"
#include "bench/run/module_choice.h"
#include "bench/run/picture_choice.h"
#include "bench/run/window_choice.h"
#include "panel_report.h"

namespace layout {

using host::LoadedModule;
using render::PictureSource;

namespace {

namespace fs = std::filesystem;

using run::kModuleName;  // the module whose gauges the bench runs
constexpr int kJsonIndent = 2;

using run::default_panel_file;

// Filled through references held by the command's options and read by report(). An empty optional
// means the user named nothing, so the default applies.
struct PanelArguments {
  std::optional<std::string> panel;   // default: default_panel_file()
  std::optional<std::string> module;  // default: the gauges folders' corvane.gau
  std::vector<std::string> gauges;
  bool json = false;
};

// The module's gauges from the file named, else the one the gauges folders give, as every
// panel command takes it; none when there is neither.
RunModule module_gauges(const std::optional<std::string>& named,
                        const std::vector<fs::path>& folders) {
  const std::optional<run::ModuleChoice> choice = run::find_run_module(named, folders);
  // Finding no module is no failure: the survey still runs, with a module that has a name but no
  // gauges.
  if (!choice) return {kModuleName, {}, false, ""};
  const std::unique_ptr<LoadedModule> module = run::open_run_module(*choice);
  // Chosen from the open module and declared after it, so the pictures are destroyed before the
  // module is.
  const std::unique_ptr<PictureSource> pictures = run::choose_pictures(*module, std::nullopt);
  RunModule found = run_module(kModuleName, *module->linkage(), *pictures);
  // run_module() is not given the choice, so where the module came from is filled in afterwards.
  found.file = choice->file;
  found.named = choice->named;
  return found;
}

// The survey of the panel, as a table or as JSON; 0 with or without warnings.
int report(const PanelArguments& args) {
  const std::string panel = args.panel.value_or(default_panel_file());
  const PanelConfig config = read_panel_config(panel);
  // Needs the resolved panel path, since the simulator's Gauges folder and the panel folder are
  // derived from it.
  const GaugeFolders folders = gauge_folders(panel, args.gauges, project::build_dir());
  // Kept off standard output, so that --json output can be piped to a parser.
  for (const std::string& warning : folders.warnings) {
    std::cerr << "corvane-bench panel: " << warning << "\n";
  }
  const PanelSurvey survey =
      survey_panel(config, folders.folders, module_gauges(args.module, folders.folders));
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
