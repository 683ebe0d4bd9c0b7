// How many frames a length of time holds at a frame rate: the frames at 0, 1/rate, 2/rate, ...
// that fall before its end, rounded to the nearest frame, and never fewer than one, so that
// even a length shorter than half a frame draws its first. Every length the bench plays counts
// its frames here: a scenario's duration, a render's --seconds, a recording from its start.
#pragma once

#include <algorithm>
#include <cmath>

namespace frames {

inline int count(double seconds, double frame_rate) {
  return std::max(1, static_cast<int>(std::llround(seconds * frame_rate)));
}

}  // namespace frames
