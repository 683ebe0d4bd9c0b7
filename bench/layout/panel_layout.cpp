#include "panel_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "bench/host/element_access.h"
#include "bench/picture/picture.h"
#include "bench/project_paths.h"
#include "gauge_folders.h"

namespace layout {

namespace {

// The gauge's width is its header's size_x, the width of its background picture.
int own_width(const GaugeHeader* gauge, const GaugeSize& size) {
  return gauge->size_x ? int(gauge->size_x) : size.width;
}

const KnownGauge& known(const RunModule& module, const std::string& name) {
  for (const KnownGauge& g : module.gauges) {
    if (g.name == name) return g;
  }
  throw std::logic_error("gauge " + name + " was surveyed but is not the module's");
}

// A side the line leaves unknown: the guess, or the room the window leaves to that side.
int guessed_side(int guess, int position, int window_side) {
  return std::clamp(window_side - position, kSmallestPlaceholderGuess, guess);
}

Placeholder placeholder(const SurveyedGauge& g, int window_width, int window_height) {
  return {g.line.module,
          g.line.gauge,
          g.status,
          g.line.x,
          g.line.y,
          g.width.value_or(guessed_side(kGuessedPlaceholderWidth, g.line.x, window_width)),
          g.height.value_or(guessed_side(kGuessedPlaceholderHeight, g.line.y, window_height)),
          g.width.has_value(),
          g.height.has_value()};
}

// Where a window's size is not known yet, no edge limits a placeholder's guessed sides.
constexpr int kNoEdge = 1 << 20;

// A window whose size nothing tells (size_mm incomplete, no background picture to complete
// it) is drawn as far as its gauges' places reach, the placeholders' included; a side size_mm
// gives is kept. Its message names the window's line.
void size_by_gauges(PanelLayout& layout, const SurveyedWindow& window, const std::string& where) {
  int right = 0;
  int bottom = 0;
  for (const PlacedGauge& g : layout.gauges) {
    right = std::max(right, int(std::ceil(g.x)) + g.width);
    bottom = std::max(bottom, int(std::ceil(g.y)) + g.height);
  }
  for (const Placeholder& p : layout.placeholders) {
    right = std::max(right, p.x + p.width);
    bottom = std::max(bottom, p.y + p.height);
  }
  layout.width = window.window.width.value_or(right);
  layout.height = window.window.height.value_or(bottom);
  const std::string section = "[" + window.window.section + "]";
  if (layout.width <= 0 || layout.height <= 0) {
    throw std::runtime_error(where + section +
                             " has no size, and no gauge in it to take one from: nothing to draw");
  }
  layout.warnings.push_back(where + section + " is drawn at the extent of its gauges' places, " +
                            std::to_string(layout.width) + " x " + std::to_string(layout.height));
}

}  // namespace

RunModule run_module(const std::string& name, const struct Linkage& linkage,
                     picture::PictureSource& pictures) {
  RunModule module;
  module.name = name;
  for (GaugeHeader* gauge : host::gauges_of(linkage)) {
    const GaugeSize size = gauge_size(gauge, pictures);
    module.gauges.push_back({gauge->name, own_width(gauge, size), size.height});
  }
  return module;
}

PanelLayout resolve_panel_layout(const PanelSurvey& survey, const SurveyedWindow& window,
                                 const struct Linkage& linkage, picture::PictureSource& pictures) {
  const bool sized = window.width && window.height;
  PanelLayout layout;
  layout.width = sized ? *window.width : kNoEdge;
  layout.height = sized ? *window.height : kNoEdge;
  if (window.background) layout.background = window.background->picture;
  layout.background_colour = window.window.background_colour;
  layout.colours = survey.colours;
  for (const PanelWarning& warning : survey.warnings) {
    layout.warnings.push_back(survey.file + ":" + std::to_string(warning.line) + ": " +
                              warning.message);
  }
  const RunModule module = run_module("", linkage, pictures);
  for (const SurveyedGauge& g : window.gauges) {
    // A line that cannot be placed is left out; a second placement of a gauge stands in.
    if (g.status == PlacementStatus::kInvalid && !g.same_as_line) continue;
    if (g.status != PlacementStatus::kDrawn) {
      layout.placeholders.push_back(placeholder(g, layout.width, layout.height));
      continue;
    }
    const KnownGauge& own = known(module, g.run_gauge);
    // A side the line gives is stretched to it; a side it leaves scales like the other.
    const double scale_x = g.line.width || !g.line.height ? double(*g.width) / own.width
                                                          : double(*g.line.height) / own.height;
    const double scale_y = g.line.height ? double(*g.line.height) / own.height : scale_x;
    layout.gauges.push_back({host::find_gauge(linkage, own.name), own.name, double(g.line.x),
                             double(g.line.y), scale_x, scale_y, *g.width, *g.height});
  }
  if (!sized) {
    size_by_gauges(layout, window, survey.file + ":" + std::to_string(window.window.line) + ": ");
  }
  return layout;
}

PanelLayout resolve_panel_layout(const PanelConfig& config, const PanelWindow& window,
                                 const std::string& module_name, const struct Linkage& linkage,
                                 picture::PictureSource& pictures) {
  const auto folders = default_gauge_folders(config.file, project::build_dir());
  const PanelSurvey survey =
      survey_panel(config, folders, run_module(module_name, linkage, pictures));
  return resolve_panel_layout(survey, survey.window(window.section), linkage, pictures);
}

GaugeSize gauge_size(const GaugeHeader* gauge, picture::PictureSource& pictures) {
  const picture::Picture& background = pictures.picture((*gauge->elements)->resource_id);
  return {background.width(), background.height()};
}

PanelLayout native_row_layout(const struct Linkage& linkage, picture::PictureSource& pictures) {
  PanelLayout layout;
  for (GaugeHeader* gauge : host::gauges_of(linkage)) {
    const GaugeSize size = gauge_size(gauge, pictures);
    layout.gauges.push_back(
        {gauge, gauge->name, double(layout.width), 0.0, 1.0, 1.0, size.width, size.height});
    layout.width += size.width;
    layout.height = std::max(layout.height, size.height);
  }
  return layout;
}

}  // namespace layout
