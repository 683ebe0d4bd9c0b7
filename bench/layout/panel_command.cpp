#include "panel_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/layout/gauge_folders.h"
#include "bench/layout/panel_layout.h"
#include "bench/host/module_file.h"
#include "bench/project_paths.h"
#include "bench/run/picture_choice.h"
#include "panel_report.h"

namespace layout {

using host::LoadedModule;
using render::PictureSource;

namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleName = "corvane";  // the module whose gauges the bench runs
constexpr int kBadArguments = 2;
constexpr int kJsonIndent = 2;

const char* const kUsage =
    "usage: corvane-bench panel [panel.cfg] [--gauges DIR]... [--json]\n"
    "  panel.cfg  default panels/panel.cfg\n"
    "  --gauges   a folder of gauge modules (repeatable); default: the simulator's Gauges\n"
    "             folder (../../../Gauges from the panel folder), the panel folder, and\n"
    "             build/\n"
    "  --json     the windows, gauge lines and warnings as JSON\n";

struct PanelArguments {
  std::string panel = project::default_panel().string();
  std::vector<fs::path> gauges;
  bool json = false;
};

// The module's gauges from the file the gauges folders hold; none when they hold none.
RunModule module_in_folders(const std::vector<fs::path>& folders) {
  const std::optional<fs::path> file = find_module(kModuleName, folders);
  if (!file) return {kModuleName, {}};
  const std::unique_ptr<LoadedModule> module = host::open_module_file(file->string());
  const std::unique_ptr<PictureSource> pictures = run::choose_pictures(*module, std::nullopt);
  return run_module(kModuleName, *module->linkage(), *pictures);
}

}  // namespace

int panel_command(int argc, char** argv) {
  PanelArguments args;
  bool panel_named = false;
  for (int i = 0; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (word == "--json") {
      args.json = true;
    } else if (word == "--gauges" && i + 1 < argc) {
      args.gauges.push_back(argv[++i]);
    } else if (word.rfind("--", 0) == 0 || panel_named) {
      std::cerr << "corvane-bench panel: "
                << (panel_named          ? "more than one panel.cfg: "
                    : word == "--gauges" ? "missing folder after "
                                         : "unknown option ")
                << word << "\n"
                << kUsage;
      return kBadArguments;
    } else {
      args.panel = word;
      panel_named = true;
    }
  }
  const PanelConfig config = read_panel_config(args.panel);
  const std::vector<fs::path> folders =
      args.gauges.empty() ? default_gauge_folders(args.panel, project::build_dir()) : args.gauges;
  const PanelSurvey survey = survey_panel(config, folders, module_in_folders(folders));
  if (args.json) {
    std::cout << panel_json(survey).dump(kJsonIndent, ' ', false,
                                         nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
  } else {
    print_panel_table(survey, std::cout);
  }
  return 0;
}

}  // namespace layout
