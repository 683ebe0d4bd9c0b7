// Bitmap resource ids of the attitude director indicator. Plain and bright variants use the
// 0x1000 series, the red variant the 0x2000 series. Moving images and sprites also use
// id + 1 as their window picture.
#pragma once

#include <stdint.h>

namespace adi_pic {
constexpr uint32_t kFace = 0x1000;
constexpr uint32_t kBall = 0x1100;  // window 0x1101
constexpr uint32_t kBankPointer = 0x1200;
constexpr uint32_t kLocalizerPointer = 0x1300;   // window 0x1301
constexpr uint32_t kGlideslopePointer = 0x1400;  // window 0x1401
constexpr uint32_t kSpeedPointer = 0x1500;       // window 0x1501
constexpr uint32_t kLamp = 0x1600;               // no red twin
constexpr uint32_t kInclinometerBall = 0x1700;   // window 0x1701
constexpr uint32_t kLocalizerScale = 0x1800;
constexpr uint32_t kVerticalScale = 0x1900;  // glideslope and speed scales
constexpr uint32_t kFdBankBar = 0x1a00;      // window 0x1a01
constexpr uint32_t kFdPitchBar = 0x1b00;     // window 0x1b01

constexpr uint32_t kRedFace = 0x2000;
constexpr uint32_t kRedBall = 0x2100;
constexpr uint32_t kRedBankPointer = 0x2200;
constexpr uint32_t kRedLocalizerPointer = 0x2300;
constexpr uint32_t kRedGlideslopePointer = 0x2400;
constexpr uint32_t kRedSpeedPointer = 0x2500;
constexpr uint32_t kRedInclinometerBall = 0x2600;
constexpr uint32_t kRedLocalizerScale = 0x2700;
constexpr uint32_t kRedVerticalScale = 0x2800;
constexpr uint32_t kRedFdBankBar = 0x2900;
constexpr uint32_t kRedFdPitchBar = 0x2a00;

// Not constexpr: a tree that asks for the red twin of a picture without one (the lamp) does not
// compile.
inline uint32_t no_red_twin(uint32_t day_id) { return day_id; }

// The red twin of a day picture, by the pairs above.
constexpr uint32_t red(uint32_t day_id) {
  switch (day_id) {
    case kFace: return kRedFace;
    case kBall: return kRedBall;
    case kBankPointer: return kRedBankPointer;
    case kLocalizerPointer: return kRedLocalizerPointer;
    case kGlideslopePointer: return kRedGlideslopePointer;
    case kSpeedPointer: return kRedSpeedPointer;
    case kInclinometerBall: return kRedInclinometerBall;
    case kLocalizerScale: return kRedLocalizerScale;
    case kVerticalScale: return kRedVerticalScale;
    case kFdBankBar: return kRedFdBankBar;
    case kFdPitchBar: return kRedFdPitchBar;
    default: return no_red_twin(day_id);
  }
}
}  // namespace adi_pic
