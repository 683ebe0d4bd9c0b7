#include "window_choice.h"

#include <filesystem>

#include "bench/layout/gauge_folders.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleName = "corvane";  // gauge lines read corvane!<gauge>

}  // namespace

const char* const kWindowChoiceUsage =
    "  --window SECTION  the panel window to draw (Window02, VCockpit01); default: the first\n"
    "                    that places a corvane gauge, else the first\n"
    "  --gauges DIR      a folder of gauge modules (repeatable); default: the simulator's\n"
    "                    Gauges folder, the panel folder and build/\n";

bool take_window_option(const std::string& option, const std::function<std::string()>& value,
                        WindowChoice& choice) {
  if (option == "--window") {
    choice.window = value();
  } else if (option == "--gauges") {
    choice.gauges.push_back(value());
  } else {
    return false;
  }
  return true;
}

PanelLayout load_panel_layout(const std::string& panel_file, const WindowChoice& choice,
                              const struct Linkage& linkage, PictureSource& pictures) {
  const PanelConfig config = read_panel_config(panel_file);
  const std::vector<fs::path> folders =
      choice.gauges.empty()
          ? default_gauge_folders(panel_file, fs::path(CORVANE_GAU_PATH).parent_path())
          : std::vector<fs::path>(choice.gauges.begin(), choice.gauges.end());
  const PanelSurvey survey =
      survey_panel(config, folders, run_module(kModuleName, linkage, pictures));
  const SurveyedWindow& window =
      choice.window ? survey.window(*choice.window) : survey.default_window();
  return resolve_panel_layout(survey, window, linkage, pictures);
}
