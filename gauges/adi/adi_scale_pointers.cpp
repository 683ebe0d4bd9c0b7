// The glideslope and speed pointers: a deviation offset onto its scale, and a speed turned
// into a whole-unit difference from the reference speed.
#include "adi.h"
#include "module/convert.h"
#include "module/host.h"
#include "module/variables.h"
#include "module/host_entry_definition.h"

namespace {
// Centre of the glideslope pointer's range 20 .. 260: deviation 0 shows there.
constexpr double kGlideslopeCentre = 140.0;
// Beyond the 20 end of the range: without a signal the pointer parks at that end.
constexpr double kGlideslopeParked = 0.0;
// The speed scale's ends, in whole units of difference.
constexpr int32_t kSpeedLimit = 20;
}  // namespace

double body::adi_glideslope_position(ElementHeader* element) {
  if (refreshed_value(module_tokens.glideslope_signal) == 0.0) return kGlideslopeParked;
  return element_record<MovingImageElement>(element)->variable_y.value + kGlideslopeCentre;
}

// The reference speed minus the speed, truncated twice (speed, then difference), so a speed
// above the reference reads negative, toward "F". A value with no 64-bit integer (NaN, an
// infinity, 2^63 or more) truncates to 0.
double body::adi_speed_deviation(ElementHeader* element) {
  const double speed_value = element_record<MovingImageElement>(element)->variable_y.value;
  const int32_t speed = truncate_to_i32(speed_value);
  const double reference = refreshed_value(module_tokens.reference_speed);
  const int32_t difference = truncate_to_i32(static_cast<double>(speed) - reference);
  if (difference > kSpeedLimit) return -static_cast<double>(kSpeedLimit);
  if (difference < -kSpeedLimit) return static_cast<double>(kSpeedLimit);
  return static_cast<double>(-difference);
}

// The host entries of the bodies above.
template struct HostEntry<body::adi_glideslope_position>;
template struct HostEntry<body::adi_speed_deviation>;
