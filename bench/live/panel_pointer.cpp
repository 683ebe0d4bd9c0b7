/*
 * Searches the gauges from last to first and divides out the first containing box's scale before
 * asking its mouse table.
 */
#include "panel_pointer.h"

#include <cmath>

using cycle::MouseHit;
using layout::PanelLayout;
using layout::PlacedGauge;

namespace live {

std::optional<PanelPointer> pointer_on_panel(const PanelLayout& layout, PanelPoint point) {
  for (size_t i = layout.gauges.size(); i-- > 0;) {
    const PlacedGauge& g = layout.gauges[i];
    // The bounds are half-open: a box at 10 with width 100 holds 10 but not 110, so abutting
    // gauges share no point.
    if (point.x < g.x || point.y < g.y || point.x >= g.x + g.width || point.y >= g.y + g.height) {
      continue;
    }
    const int x = int(std::floor((point.x - g.x) / g.scale_x));
    const int y = int(std::floor((point.y - g.y) / g.scale_y));
    return PanelPointer{i, x, y, cycle::hit_mouse_table(g.gauge->mouse_table, x, y)};
  }
  return std::nullopt;
}

int32_t cursor_code(const MouseHit& hit) { return hit.action ? hit.action->cursor : kCursorPlain; }

}  // namespace live
