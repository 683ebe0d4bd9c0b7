// Angles in degrees, positive clockwise.
#pragma once

constexpr double kFullTurnDegrees = 360.0;

// Brings an angle into 0 .. 360 with one step, never a loop: above 360 one turn comes off,
// below 0 one turn is added, 360 itself stays. A value more than a turn out stays out, and
// NaN, which fails both tests, stays NaN.
constexpr double wrap_once_360(double degrees) {
  if (degrees > kFullTurnDegrees) return degrees - kFullTurnDegrees;
  if (degrees < 0.0) return degrees + kFullTurnDegrees;
  return degrees;
}
