#include "view_geometry.h"

#include <algorithm>
#include <cmath>

namespace view {

ViewGeometry view_geometry(Size window, Size panel, int strip_height) {
  ViewGeometry g;
  const int strip = std::clamp(strip_height, 0, window.height);
  g.panel_area = {0, 0, window.width, window.height - strip};
  g.strip = {0, window.height - strip, window.width, strip};
  if (panel.width <= 0 || panel.height <= 0 || g.panel_area.width <= 0 ||
      g.panel_area.height <= 0) {
    return g;
  }
  g.scale = std::min(double(g.panel_area.width) / panel.width,
                     double(g.panel_area.height) / panel.height);
  g.offset_x = std::floor((g.panel_area.width - panel.width * g.scale) / 2);
  g.offset_y = std::floor((g.panel_area.height - panel.height * g.scale) / 2);
  return g;
}

Size default_window_size(Size panel, int strip_height, Size screen) {
  double scale = 1.0;
  if (panel.width > screen.width) scale = double(screen.width) / panel.width;
  if (panel.height * scale + strip_height > screen.height) {
    scale = std::max(0.1, double(screen.height - strip_height) / panel.height);
  }
  return {int(std::lround(panel.width * scale)),
          int(std::lround(panel.height * scale)) + strip_height};
}

}  // namespace view
