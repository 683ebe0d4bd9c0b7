#include "panel_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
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

constexpr std::string_view kPanelFileName = "panel.cfg";

const char* const kUsage =
    "usage: corvane-bench panel [panel.cfg] [--gauges DIR]... [--json]\n"
    "  panel.cfg  default: the panel.cfg of the current folder (in any case) when it holds\n"
    "             one, else the project's panels/panel.cfg\n"
    "  --gauges   a folder of gauge modules (repeatable); default: the simulator's Gauges\n"
    "             folder (../../../Gauges from the panel folder), the panel folder, and\n"
    "             build/\n"
    "  --json     the windows, gauge lines and warnings as JSON\n";

// Run inside an aircraft's panel folder, the bench reads the panel.cfg there.
std::string default_panel_file() {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  if (!error) {
    if (const auto found = find_in_folder(here, kPanelFileName)) return found->string();
  }
  return project::default_panel().string();
}

struct PanelArguments {
  std::string panel = default_panel_file();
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
      std::cout << kUsage << "here, with none named: " << default_panel_file() << "\n";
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
