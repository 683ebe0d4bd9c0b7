// What the bench makes of a panel.cfg before drawing anything: for each window its size and
// background, and for each gauge line whether the bench can run it (a gauge of its own
// module, found in the gauges folders), only stand in for it (a gauge of another module, a
// second placement of a gauge in one window), or not place it at all; a line whose box
// crosses its window's edges is warned.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panel_config.h"

namespace picture {
class Picture;  // bench/picture/picture.h
}  // namespace picture

namespace layout {

enum class PlacementStatus { kDrawn, kOtherModule, kUnknownGauge, kInvalid };
const char* status_name(PlacementStatus status);  // "drawn", "other module", ...

// A gauge of the module the bench runs, at its own size.
struct KnownGauge {
  std::string name;
  int width;
  int height;
};
struct RunModule {
  std::string name;  // "corvane": gauge lines of modules with this stem are this module's
  std::vector<KnownGauge> gauges;
  bool named = false;  // named on the command line: its lines need no file in the gauges folders
  std::string file;    // the file its gauges come from; empty: none was found
};

struct SurveyedGauge {
  GaugeLine line;         // as panel.cfg gives it
  std::string run_gauge;  // drawn: the gauge's name as the module spells it
  PlacementStatus status = PlacementStatus::kInvalid;
  std::optional<int> width;  // drawn size in window units, where it is known
  std::optional<int> height;
  std::optional<int> same_as_line;  // the line that places this gauge in the window already
};

struct SurveyedBackground {
  std::string file;                                 // as panel.cfg names it
  std::optional<std::filesystem::path> path;        // where it was found; nullopt: not found
  std::shared_ptr<const picture::Picture> picture;  // null when missing or unreadable
};

struct SurveyedWindow {
  PanelWindow window;
  std::optional<int> width;  // size_mm completed from the background picture's size
  std::optional<int> height;
  std::optional<SurveyedBackground> background;  // nullopt: the window names none
  std::vector<SurveyedGauge> gauges;
};

struct PanelSurvey {
  std::string file;
  PanelColours colours;
  std::vector<std::filesystem::path> gauge_folders;
  std::string module_file;    // the run module's; empty: none was found
  bool module_named = false;  // with --module, not from the gauges folders
  std::vector<SurveyedWindow> windows;
  std::vector<PanelWarning> warnings;        // the reader's and the survey's, in line order
  std::vector<std::string> missing_modules;  // as panel.cfg names them: in no gauges folder

  // The window of that section name (any case); throws naming the sections there are.
  const SurveyedWindow& window(const std::string& section) const;
  // The first window that places a gauge the bench runs, else the first window; throws
  // when there is none.
  const SurveyedWindow& default_window() const;
};

// Background pictures are looked up beside the panel.cfg (config.file).
PanelSurvey survey_panel(const PanelConfig& config,
                         const std::vector<std::filesystem::path>& gauge_folders,
                         const RunModule& module);

}  // namespace layout
