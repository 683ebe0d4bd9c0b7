/*
 * Passes the pan's magnitude to gain_of_volume as a negative volume; zero leaves both gains 1.0.
 */
#include "pan_gains.h"

#include "bench/output/wav_writer.h"

namespace live {

PanGains pan_gains(int32_t pan) {
  const double left = pan > 0 ? output::gain_of_volume(-pan) : 1.0;
  const double right = pan < 0 ? output::gain_of_volume(pan) : 1.0;
  return {float(left), float(right)};
}

}  // namespace live
