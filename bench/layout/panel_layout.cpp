#include "panel_layout.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "bench/host/element_access.h"
#include "bench/render/gauge_renderer.h"

namespace {

bool same_name(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The gauge's width is its header's size_x, the width of its background picture.
double own_width(const GaugeHeader* gauge, const GaugeSize& size) {
  return gauge->size_x ? double(gauge->size_x) : double(size.width);
}

}  // namespace

PanelLayout resolve_panel_layout(const PanelConfig& config, const PanelWindow& window,
                                 const std::string& module_name, const struct Linkage& linkage,
                                 PictureSource& pictures) {
  PanelLayout layout;
  layout.width = window.width;
  layout.height = window.height;
  std::map<std::string, int> placed_on_line;
  for (const GaugeLine& line : window.gauges) {
    const std::string where = config.file + ":" + std::to_string(line.line) + ": ";
    if (!same_name(line.module, module_name)) {
      layout.warnings.push_back(where + "gauge " + line.module + "!" + line.gauge +
                                " belongs to another module; left out");
      continue;
    }
    GaugeHeader* gauge = find_gauge(linkage, line.gauge);
    if (!gauge) throw std::runtime_error(where + "the module has no gauge \"" + line.gauge + "\"");
    const auto [previous, first] = placed_on_line.emplace(line.gauge, line.line);
    if (!first) {
      throw std::runtime_error(where + "gauge \"" + line.gauge + "\" is already placed on line " +
                               std::to_string(previous->second));
    }
    const GaugeSize size = gauge_size(gauge, pictures);
    PlacedGauge placed{gauge, line.gauge, double(line.x), double(line.y), 1.0, 1.0,
                       size.width, size.height};
    if (line.width) {
      placed.scale_x = double(*line.width) / own_width(gauge, size);
      placed.width = *line.width;
    }
    placed.scale_y = line.height ? double(*line.height) / size.height : placed.scale_x;
    placed.height = line.height ? *line.height : int(size.height * placed.scale_y + 0.5);
    layout.gauges.push_back(placed);
  }
  return layout;
}

PanelLayout native_row_layout(const struct Linkage& linkage, PictureSource& pictures) {
  PanelLayout layout;
  for (GaugeHeader* gauge : gauges_of(linkage)) {
    const GaugeSize size = gauge_size(gauge, pictures);
    layout.gauges.push_back(
        {gauge, gauge->name, double(layout.width), 0.0, 1.0, 1.0, size.width, size.height});
    layout.width += size.width;
    layout.height = std::max(layout.height, size.height);
  }
  return layout;
}
