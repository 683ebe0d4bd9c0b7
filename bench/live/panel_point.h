// A point on the panel in the panel window's own units, as panel.cfg places the gauges: what
// a window's pointer or a page's touch comes to once its own scale is taken off.
#pragma once

namespace live {

struct PanelPoint {
  double x;
  double y;
};

}  // namespace live
