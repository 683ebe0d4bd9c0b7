// The drum counters: a value in tenths split into three drums. The strip reads 0 9 8 ... 1 0
// from top to bottom over the range 0 .. 10, so 10 - d brings digit d into the window. The
// ones drum rolls in tenths; tens and hundreds step in whole digits. Values of 1000 and above
// show their last three digits.
#include "hsi.h"

#include "module/convert.h"
#include "module/host_entry_definition.h"

namespace {

constexpr double kStripBottom = 10.0;  // shows the strip's lower 0; 10 - d shows digit d
constexpr double kTenthsPerUnit = 10.0;
constexpr double kTenth = 0.1;
constexpr int32_t kTenthsInTen = 100;
constexpr int32_t kTenthsInHundred = 1000;
constexpr int32_t kPlaceRatio = 10;  // each place is worth ten of the one below

// The drum's own variable in tenths, truncated to the low 32 bits (0 for NaN, the infinities
// and anything from 2^63 tenths on, so the drums show 000); % keeps the dividend's sign.
int32_t tenths_of(ElementHeader* drum) {
  const double value = element_record<MovingImageElement>(drum)->variable_y.value;
  return truncate_to_i32(value * kTenthsPerUnit);
}

// The whole digit of `tenths` at a place worth `place` tenths; the division is exact.
int32_t digit_at(int32_t tenths, int32_t place) {
  return (tenths % (place * kPlaceRatio) - tenths % place) / place;
}

}  // namespace

double body::hsi_drum_ones(ElementHeader* drum) {
  return kStripBottom - kTenth * (tenths_of(drum) % kTenthsInTen);
}

double body::hsi_drum_tens(ElementHeader* drum) {
  return kStripBottom - digit_at(tenths_of(drum), kTenthsInTen);
}

double body::hsi_drum_hundreds(ElementHeader* drum) {
  return kStripBottom - digit_at(tenths_of(drum), kTenthsInHundred);
}

// The host entries of the bodies above.
template struct HostEntry<body::hsi_drum_ones>;
template struct HostEntry<body::hsi_drum_tens>;
template struct HostEntry<body::hsi_drum_hundreds>;
