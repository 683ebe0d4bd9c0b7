// How the viewer's window is divided: the panel, scaled to fit the space above the bottom
// strip and centred in it, and the strip itself (status line, then the aircraft controls
// when they are shown). The panel keeps at least half of the window's height at any size;
// the strip shows what fits in the rest.
#pragma once

#include "bench/live/panel_point.h"

namespace view {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool holds(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

using live::PanelPoint;

struct ViewGeometry {
  Rect panel_area;        // the part of the window the panel is fitted into
  Rect strip;             // status line and controls, below it
  double scale = 1.0;     // window pixels per panel unit, the same in both directions
  double offset_x = 0.0;  // window position of the panel's top-left corner
  double offset_y = 0.0;

  PanelPoint to_panel(double window_x, double window_y) const {
    return {(window_x - offset_x) / scale, (window_y - offset_y) / scale};
  }
  PanelPoint to_window(double panel_x, double panel_y) const {
    return {offset_x + panel_x * scale, offset_y + panel_y * scale};
  }
};

struct Size {
  int width;
  int height;
};

// The panel keeps its proportions; the strip takes the `strip_height` rows it asks for at
// the bottom, but never more than half of the window.
ViewGeometry view_geometry(Size window, Size panel, int strip_height);

// The window a panel opens in: the panel at its own size with the strip below (no taller
// than the panel), shrunk as a whole (the strip keeps its height while it can) to fit
// `screen` when it is larger.
Size default_window_size(Size panel, int strip_height, Size screen);

}  // namespace view
