#include "night_tint.h"

#include <array>
#include <cmath>

namespace {

struct RampStop {
  double brightness;
  double r, g, b;
};

// Dark greys stay dark red, mid tones become red-orange, sky blue and orange become orange,
// white becomes a pale salmon. Every stop has r >= g >= b, and so has every blend of them.
constexpr std::array<RampStop, 6> kNightRamp = {{
    {0.00, 14, 4, 2},
    {0.15, 45, 12, 6},
    {0.40, 150, 40, 16},
    {0.65, 235, 110, 45},
    {0.85, 255, 165, 105},
    {1.00, 255, 205, 175},
}};

uint8_t to_byte(double v) { return static_cast<uint8_t>(std::lround(v)); }

}  // namespace

Rgb8 night_tint(Rgb8 day) {
  const double brightness = (0.299 * day.r + 0.587 * day.g + 0.114 * day.b) / 255.0;
  for (size_t i = 1; i < kNightRamp.size(); ++i) {
    const RampStop& lo = kNightRamp[i - 1];
    const RampStop& hi = kNightRamp[i];
    if (brightness <= hi.brightness) {
      const double t = (brightness - lo.brightness) / (hi.brightness - lo.brightness);
      return {to_byte(lo.r + (hi.r - lo.r) * t), to_byte(lo.g + (hi.g - lo.g) * t),
              to_byte(lo.b + (hi.b - lo.b) * t)};
    }
  }
  const RampStop& top = kNightRamp.back();
  return {to_byte(top.r), to_byte(top.g), to_byte(top.b)};
}
