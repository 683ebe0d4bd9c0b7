/*
 * Turns a scenario's duration into a whole number of frames.
 */
#include "scenario.h"

#include <algorithm>
#include <cmath>

namespace scenario {

// Rounds to nearest: 0.25 s at 10 frames a second is 2.5, so 3 frames; 0.01 s rounds to 0 and is
// raised to 1.
int Scenario::frame_count() const {
  return std::max(1, static_cast<int>(std::llround(duration * frame_rate)));
}

}  // namespace scenario
