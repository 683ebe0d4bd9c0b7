// The glideslope pointer: it runs toward the glideslope deviation at a limited rate and then
// follows it in whole units; without signal or power it climbs to its parked place above the
// scale. The rate counts calls, and both gauges advance the one position.
#include "hsi.h"

#include "module/convert.h"
#include "module/switches.h"

namespace {

constexpr int32_t kGlideslopeStep = 10;     // units per call
constexpr int32_t kGlideslopeParked = 150;  // above the element's range: out of view

}  // namespace

double CORVANE_STDCALL hsi_glideslope_position(ElementHeader* element) {
  const double deviation = reinterpret_cast<MovingImageElement*>(element)->variable_y.value;
  int32_t position = hsi_held_values.glideslope_position;
  const double signal = refreshed_value(module_tokens.glideslope_signal);
  const bool power = link_and_read_power();
  if (signal == 0.0 || !power) {
    position += kGlideslopeStep;
  } else {
    const double lead = position - deviation;
    if (lead > kGlideslopeStep) {
      position -= kGlideslopeStep;
    } else if (lead >= -kGlideslopeStep) {
      position = truncate_to_i32(deviation);
    } else {
      position += kGlideslopeStep;  // also where NaN goes: it fails both comparisons
    }
  }
  if (position > kGlideslopeParked) position = kGlideslopeParked;
  hsi_held_values.glideslope_position = position;
  return position;
}
