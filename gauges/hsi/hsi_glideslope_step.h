// One call's move of the HSI glideslope pointer, apart from the host calls around it, so the
// rule can be checked at the ends of the position's range.
#pragma once

#include <stdint.h>

#include "module/convert.h"

constexpr int32_t kHsiGlideslopeStep = 10;     // units per call
constexpr int32_t kHsiGlideslopeParked = 150;  // above the element's range: out of view
constexpr int32_t kHsiGlideslopeLowest = INT32_MIN;

// `tracking`: a glideslope signal and power. Without them the pointer climbs to its parked
// place; with them it runs toward the deviation at a limited rate and then follows it in whole
// units. There is no lower limit, but a fall that would pass the lowest position the integer
// holds stops there rather than overflow. `position` is one this rule returned (at most
// kHsiGlideslopeParked), or 0 at load.
inline int32_t hsi_glideslope_step(int32_t position, double deviation, bool tracking) {
  if (!tracking) {
    position += kHsiGlideslopeStep;
  } else {
    const double lead = position - deviation;
    if (lead > kHsiGlideslopeStep) {
      position = position < kHsiGlideslopeLowest + kHsiGlideslopeStep
                     ? kHsiGlideslopeLowest
                     : position - kHsiGlideslopeStep;
    } else if (lead >= -kHsiGlideslopeStep) {
      position = truncate_to_i32(deviation);
    } else {
      position += kHsiGlideslopeStep;  // also where NaN goes: it fails both comparisons
    }
  }
  return position > kHsiGlideslopeParked ? kHsiGlideslopeParked : position;
}
