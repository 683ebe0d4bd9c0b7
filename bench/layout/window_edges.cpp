#include "window_edges.h"

namespace layout {

WindowFit window_fit(int x, int y, std::optional<int> width, std::optional<int> height,
                     int window_width, int window_height) {
  // In 64 bits: a corner and a size from the file may each be near the int range.
  const long long right = width ? static_cast<long long>(x) + *width : x;
  const long long bottom = height ? static_cast<long long>(y) + *height : y;
  const bool no_overlap =
      x >= window_width || y >= window_height || (width && right <= 0) || (height && bottom <= 0);
  if (no_overlap) return WindowFit::kWhollyOutside;
  const bool crosses_an_edge = x < 0 || y < 0 || right > window_width || bottom > window_height;
  return crosses_an_edge ? WindowFit::kPartlyOutside : WindowFit::kInside;
}

}  // namespace layout
