// Which window of a panel.cfg a panel run draws, and where its gauges' modules are looked up
// (--window SECTION and --gauges DIR, bench/commands/panel_options.h); which panel.cfg it is;
// and a scenario's clicks held against the window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/layout/panel_layout.h"
#include "bench/picture/picture_source.h"
#include "bench/scenario/scenario.h"

namespace run {

struct WindowChoice {
  std::optional<std::string> window;  // a section name; default: the first window that
                                      // places a gauge of the module, else the first window
  std::vector<std::string> gauges;    // gauges folders searched before the default ones
};

// The windows of a panel file that place a gauge of the module, in the file's order, and the
// section a run chose.
struct ModuleWindows {
  std::vector<std::string> sections;
  std::string chosen;
};

// A panel file read once for a run: its chosen window laid out, and the windows a front end
// may offer in its place.
struct LoadedPanel {
  layout::PanelLayout layout;
  ModuleWindows windows;
  // What the window is drawn from beside the panel file, for a watch of its edits: its
  // background picture where it was found, else the folder it is looked for in, which the
  // picture's arrival changes.
  std::vector<std::filesystem::path> background_sources;
};

// The chosen window of the panel file, its modules looked up in `folders`; `module_named`:
// corvane's module was named with --module, so its lines need no file there. The file's
// warnings are in the layout's, and after them, when a module was not found, the folders
// searched. Throws std::runtime_error naming the file (and line) at fault.
LoadedPanel load_panel(const std::string& panel_file, const std::optional<std::string>& window,
                       const std::vector<std::filesystem::path>& folders, bool module_named,
                       const struct Linkage& linkage, picture::PictureSource& pictures);
// The layout of load_panel alone.
layout::PanelLayout load_panel_layout(const std::string& panel_file,
                                      const std::optional<std::string>& window,
                                      const std::vector<std::filesystem::path>& folders,
                                      bool module_named, const struct Linkage& linkage,
                                      picture::PictureSource& pictures);

// A scenario's clicks on gauges the window lacks. On the panel the scenario is written for
// (`scenario_panel`) such a click is an error, thrown naming the scenario's line; on another
// panel (--panel) the click is left out, with a warning "file:line: ..." returned for the
// caller to print.
std::vector<std::string> check_scenario_clicks(const scenario::Scenario& scenario,
                                               const layout::PanelLayout& layout,
                                               bool scenario_panel);

// The panel.cfg a run draws, and whether it is the one its scenario is written for.
struct PanelChoice {
  std::string file;
  bool scenario_own;  // the scenario's own panel (or the project's, when it names none)
};

// The panel a command reads when none is named and no scenario names one: the panel.cfg of
// the current folder (its name in any case), so that the bench run inside an aircraft's panel
// folder reads the panel there; else the project's panels/panel.cfg.
std::string default_panel_file();
// The current folder's panel.cfg (its name in any case), when it has one.
std::optional<std::filesystem::path> current_folder_panel();

// The panel named with --panel (`option`), else the one the scenario names (relative to
// `scenario_dir`), else the project's panels/panel.cfg.
PanelChoice choose_panel(const std::optional<std::string>& option,
                         const std::optional<std::string>& scenario_panel,
                         const std::filesystem::path& scenario_dir);

}  // namespace run
