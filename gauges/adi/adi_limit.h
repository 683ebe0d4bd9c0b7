// The one limiting rule of the ADI callbacks.
#pragma once

// v limited to -limit .. limit, both ends included. NaN fails both comparisons and gives
// -limit, so a callback never hands the host a NaN from this rule.
inline double limit_to(double v, double limit) {
  if (v > limit) return limit;
  if (v >= -limit) return v;
  return -limit;
}
