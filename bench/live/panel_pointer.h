// What lies under the pointer on the panel, found the way the host finds it: the gauge whose
// drawn box holds the point (the one drawn last where boxes overlap), the point in that
// gauge's own pixels, and what its mouse table offers there.
#pragma once

#include <cstdint>
#include <optional>

#include "bench/cycle/mouse_table.h"
#include "bench/layout/panel_layout.h"
#include "panel_point.h"

namespace live {

struct PanelPointer {
  size_t gauge_index;  // in the layout's gauge order
  int gauge_x;         // gauge pixels, as the gauge's mouse table counts them
  int gauge_y;
  cycle::MouseHit hit;
};

// Nullopt when the point is on no gauge.
std::optional<PanelPointer> pointer_on_panel(const layout::PanelLayout& layout, PanelPoint point);

// Cursor codes of the module's mouse actions, and the shape the bench shows for each.
constexpr int32_t kCursorPlain = 0;      // an action without a turn: the ordinary arrow
constexpr int32_t kCursorTurnRight = 1;  // right half of an HSI knob: an arrow to the right
constexpr int32_t kCursorTurnLeft = 2;   // left half of an HSI knob: an arrow to the left
constexpr int32_t kCursorHand = 5;       // the RMI's selector knobs: a hand

// The action's cursor code; kCursorPlain where there is no action.
int32_t cursor_code(const cycle::MouseHit& hit);

}  // namespace live
