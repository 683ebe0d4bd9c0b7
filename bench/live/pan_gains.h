// A DirectSound pan as the gains of the left and right channels, for every live front end
// that plays the module's sounds (the viewer's mixer, the page's Web Audio).
#pragma once

#include <cstdint>

namespace live {

struct PanGains {
  float left;
  float right;
};

// `pan` in hundredths of a decibel: negative attenuates the right channel, positive the left.
PanGains pan_gains(int32_t pan);

}  // namespace live
