#include "needle_angle.h"

#include <cmath>

namespace render {

namespace {
constexpr double kDegreesPerRadian = 180.0 / M_PI;

// The step from `from` to `to` taken the short way round, in (-180, 180].
double short_step(double from, double to) {
  double step = std::fmod(to - from, 360.0);
  if (step > 180.0) step -= 360.0;
  if (step <= -180.0) step += 360.0;
  return step;
}
}  // namespace

double direction_degrees(const NeedleElement& needle, const NonlinearityPoint& point) {
  const double dx = point.x - needle.header.position_x;
  const double dy = point.y - needle.header.position_y;  // screen y grows downwards
  return std::atan2(dy, dx) * kDegreesPerRadian;
}

double needle_turn_degrees(const NeedleElement& needle, double value) {
  const uint32_t count = needle.nonlinearity_count;
  const NonlinearityPoint* table = needle.nonlinearity;
  if (!table || count == 0) return value;
  // Angles of the points, each unwrapped against the one before so the sweep is continuous.
  double previous = direction_degrees(needle, table[0]);
  if (count == 1 || value <= table[0].value) return previous;
  for (uint32_t i = 1; i < count; ++i) {
    const double angle = previous + short_step(previous, direction_degrees(needle, table[i]));
    if (value <= table[i].value) {
      const double span = table[i].value - table[i - 1].value;
      const double share = span > 0.0 ? (value - table[i - 1].value) / span : 1.0;
      return previous + share * (angle - previous);
    }
    previous = angle;
  }
  return previous;
}

}  // namespace render
