/*
 * Turns a panel file and an optional window name into a laid-out window, and settles which panel
 * file applies when several could. Loading surveys the panel against the gauges folders once, and
 * the window choice, the layout, the list of windows with drawn gauges and the closing warning all
 * come from that one survey. Scenario clicks are checked afterwards, against the finished layout.
 */
#include "window_choice.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "bench/layout/gauge_folders.h"
#include "bench/project_paths.h"
#include "module_choice.h"

using layout::PanelConfig;
using layout::PanelLayout;
using layout::PanelSurvey;
using layout::PlacedGauge;
using layout::SurveyedWindow;
using scenario::Event;
using scenario::Scenario;

namespace run {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPanelFileName = "panel.cfg";

PanelSurvey survey_for(const std::string& panel_file, const std::vector<fs::path>& folders,
                       bool module_named, const struct Linkage& linkage,
                       picture::PictureSource& pictures) {
  const PanelConfig config = layout::read_panel_config(panel_file);
  layout::RunModule module = layout::run_module(kModuleName, linkage, pictures);
  // Has to be set before the survey, which receives the module with this flag.
  module.named = module_named;
  return survey_panel(config, folders, module);
}

const SurveyedWindow& chosen_window(const PanelSurvey& survey,
                                    const std::optional<std::string>& window) {
  return window ? survey.window(*window) : survey.default_window();
}

// A window is listed once at least one of its gauges has status kDrawn. The chosen section is
// recorded regardless, so it can be absent from the list.
ModuleWindows module_windows(const PanelSurvey& survey, const SurveyedWindow& chosen) {
  ModuleWindows out;
  out.chosen = chosen.window.section;
  for (const SurveyedWindow& w : survey.windows) {
    const bool drawn = std::any_of(w.gauges.begin(), w.gauges.end(), [](const auto& g) {
      return g.status == layout::PlacementStatus::kDrawn;
    });
    if (drawn) out.sections.push_back(w.window.section);
  }
  return out;
}

}  // namespace

LoadedPanel load_panel(const std::string& panel_file, const std::optional<std::string>& window,
                       const std::vector<fs::path>& folders, bool module_named,
                       const struct Linkage& linkage, picture::PictureSource& pictures) {
  const PanelSurvey survey = survey_for(panel_file, folders, module_named, linkage, pictures);
  const SurveyedWindow& chosen = chosen_window(survey, window);
  LoadedPanel panel{layout::resolve_panel_layout(survey, chosen, linkage, pictures),
                    module_windows(survey, chosen),
                    {}};
  // A background without a path of its own is represented by the panel's folder.
  if (chosen.background) {
    panel.background_sources.push_back(
        chosen.background->path.value_or(layout::panel_folder(panel_file)));
  }
  // Added once, after the layout's own warnings, however many modules are missing.
  if (!survey.missing_modules.empty()) {
    panel.layout.warnings.push_back("the gauges folders searched: " + layout::folder_list(folders) +
                                    " (--gauges DIR adds one)");
  }
  return panel;
}

PanelLayout load_panel_layout(const std::string& panel_file,
                              const std::optional<std::string>& window,
                              const std::vector<fs::path>& folders, bool module_named,
                              const struct Linkage& linkage, picture::PictureSource& pictures) {
  return load_panel(panel_file, window, folders, module_named, linkage, pictures).layout;
}

// With scenario_panel set, the first click on an unplaced gauge throws, as in: s.json:3: click on
// gauge "hsi3", which is not on the panel. Otherwise each such click adds one warning, in event
// order, and the scenario itself is unchanged.
std::vector<std::string> check_scenario_clicks(const Scenario& scenario, const PanelLayout& layout,
                                               bool scenario_panel) {
  std::vector<std::string> warnings;
  for (const Event& event : scenario.events) {
    if (event.kind != Event::Kind::kClick) continue;
    const bool placed =
        std::any_of(layout.gauges.begin(), layout.gauges.end(),
                    [&](const PlacedGauge& g) { return g.name == event.click.gauge; });
    if (placed) continue;
    const std::string where = scenario.file + ":" + std::to_string(event.line) +
                              ": click on gauge \"" + event.click.gauge + "\", which is not ";
    if (scenario_panel) throw std::runtime_error(where + "on the panel");
    warnings.push_back(where + "in this window; left out");
  }
  return warnings;
}

std::optional<fs::path> current_folder_panel() {
  // With the error code, a current folder that cannot be determined gives no panel instead of an
  // exception.
  std::error_code error;
  const fs::path here = fs::current_path(error);
  if (error) return std::nullopt;
  return layout::find_in_folder(here, kPanelFileName);
}

std::string default_panel_file() {
  if (const auto here = current_folder_panel()) return here->string();
  return project::default_panel().string();
}

// Without an option the scenario's panel wins, or the project default if it names none; the
// current folder is not consulted. A relative panel is taken from the scenario's folder:
// "../p.cfg" in "runs/a" becomes "runs/p.cfg".
PanelChoice choose_panel(const std::optional<std::string>& option,
                         const std::optional<std::string>& scenario_panel,
                         const fs::path& scenario_dir) {
  const std::string own = scenario_panel
                              ? (scenario_dir / *scenario_panel).lexically_normal().string()
                              : project::default_panel().string();
  if (!option) return {own, true};
  std::error_code error;
  // Compares the files on disk, not the spelling, so another path to the same file still counts as
  // the scenario's own. A failed comparison, as with a missing file, gives false and does not
  // throw.
  return {*option, fs::equivalent(own, *option, error)};
}

}  // namespace run
