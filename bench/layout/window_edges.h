// Whether a gauge line's box lies inside its window. Only the edges the line fixes are
// judged: a box of unknown width has no right edge, one of unknown height no bottom edge.
#pragma once

#include <optional>

namespace layout {

enum class WindowFit { kInside, kPartlyOutside, kWhollyOutside };

// The box's top-left corner at (x, y) in a window of that size, in the window's units.
WindowFit window_fit(int x, int y, std::optional<int> width, std::optional<int> height,
                     int window_width, int window_height);

}  // namespace layout
