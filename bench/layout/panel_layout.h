// A panel window resolved against the loaded module: which of its gauges the bench draws,
// where and at what scale, what stands in for the others, and what lies behind them. A
// gauge drawn at a width (or height) other than its own is scaled to it; with a width or a
// height alone both directions scale alike.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/picture/picture_source.h"
#include "module/records.h"
#include "panel_config.h"
#include "panel_survey.h"

namespace layout {

struct PlacedGauge {
  GaugeHeader* gauge;
  std::string name;
  double x;
  double y;
  double scale_x;
  double scale_y;
  int width;  // drawn size in panel units
  int height;
};

// A gauge the bench cannot run, shown as a labelled box where it stands.
struct Placeholder {
  std::string module;  // as panel.cfg names them
  std::string gauge;
  PlacementStatus status;  // other module, unknown gauge, or invalid: a second placement
  int x;
  int y;
  int width;
  int height;
  bool width_known;  // false: nothing tells the side, `width` (or `height`) is a guess
  bool height_known;
};

struct PanelLayout {
  int width = 0;
  int height = 0;
  std::vector<PlacedGauge> gauges;  // in the window's gauge order
  std::vector<Placeholder> placeholders;
  std::shared_ptr<const picture::Picture> background;  // drawn over the window, scaled to its size
  std::optional<PanelColour> background_colour;
  PanelColours colours;               // the file's [Color]
  std::vector<std::string> warnings;  // "file:line: ..." for what the bench leaves out
};

// The guessed sides of a placeholder whose size nothing tells: a box as wide as a short
// label and as tall as its two lines, kept inside the window where the window leaves room
// for the label.
constexpr int kGuessedPlaceholderWidth = 64;
constexpr int kGuessedPlaceholderHeight = 40;
constexpr int kSmallestPlaceholderGuess = 24;

// A gauge is as large as its root element's picture, its background.
struct GaugeSize {
  int width;
  int height;
};
GaugeSize gauge_size(const GaugeHeader* gauge, picture::PictureSource& pictures);

// The module's gauges with their own sizes, for surveying a panel.
RunModule run_module(const std::string& name, const struct Linkage& linkage,
                     picture::PictureSource& pictures);

// The surveyed window drawn with the module's gauges. A gauge placed twice in the window
// runs at its first place and is an invalid placeholder at the second. A window whose size
// cannot be known is drawn at the extent of its gauges' places, with a warning naming its
// line. Throws std::runtime_error naming the file and line when such a window has no gauge
// either.
PanelLayout resolve_panel_layout(const PanelSurvey& survey, const SurveyedWindow& window,
                                 const struct Linkage& linkage, picture::PictureSource& pictures);

// The same for one window of a panel read already, with the gauges folders beside the panel
// and the bench's build folder.
PanelLayout resolve_panel_layout(const PanelConfig& config, const PanelWindow& window,
                                 const std::string& module_name, const struct Linkage& linkage,
                                 picture::PictureSource& pictures);

// Every gauge of the module side by side at its own size, for benchmarks and tests.
PanelLayout native_row_layout(const struct Linkage& linkage, picture::PictureSource& pictures);

}  // namespace layout
