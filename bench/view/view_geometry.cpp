#include "view_geometry.h"

#include <algorithm>
#include <cmath>

namespace view {

ViewGeometry view_geometry(Size window, Size panel, int strip_height) {
  ViewGeometry g;
  const int strip = std::clamp(strip_height, 0, window.height / 2);
  g.panel_area = {0, 0, window.width, window.height - strip};
  g.strip = {0, window.height - strip, window.width, strip};
  if (panel.width <= 0 || panel.height <= 0 || g.panel_area.width <= 0 ||
      g.panel_area.height <= 0) {
    return g;
  }
  g.scale = std::min(double(g.panel_area.width) / panel.width,
                     double(g.panel_area.height) / panel.height);
  // Rounding can leave the side the panel fills a hair short of none: it starts at 0, not -1.
  g.offset_x = std::floor(std::max(0.0, (g.panel_area.width - panel.width * g.scale) / 2));
  g.offset_y = std::floor(std::max(0.0, (g.panel_area.height - panel.height * g.scale) / 2));
  return g;
}

Size default_window_size(Size panel, int strip_height, Size screen) {
  double scale = 1.0;
  if (panel.width > screen.width) scale = double(screen.width) / panel.width;
  const auto window_height = [&](double s) {
    const int panel_height = int(std::lround(panel.height * s));
    return panel_height + std::min(strip_height, panel_height);
  };
  if (window_height(scale) > screen.height) {
    // The strip keeps its rows, or, on a screen lower than twice them, half of it.
    const int panel_height = std::max(screen.height - strip_height, (screen.height + 1) / 2);
    scale = std::max(0.1, double(panel_height) / panel.height);
  }
  return {int(std::lround(panel.width * scale)), window_height(scale)};
}

}  // namespace view
