// Bitmap resource ids of the horizontal situation indicator. Plain and bright variants use
// the 0x3000 series, the red variant the 0x4000 series (red id = plain id + kRedOffset).
// Moving images and the sprite also use id + 1 as their window picture.
#pragma once

#include <stdint.h>

namespace hsi_pic {
constexpr uint32_t kFace = 0x3000;
constexpr uint32_t kCompassCard = 0x3100;
constexpr uint32_t kDrumStrip = 0x3200;  // window 0x3201
constexpr uint32_t kDistanceShutter = 0x3300;
constexpr uint32_t kCourseArrow = 0x3400;
constexpr uint32_t kHeadingBug = 0x3500;
constexpr uint32_t kDeviationBar = 0x3600;  // window 0x3601
constexpr uint32_t kToFromPointer = 0x3700;
constexpr uint32_t kGlideslopePointer = 0x3800;  // window 0x3801
constexpr uint32_t kGsFlag = 0x3900;
constexpr uint32_t kAircraft = 0x3a00;
constexpr uint32_t kNavFlag = 0x3b00;

constexpr uint32_t kRedOffset = 0x1000;
constexpr uint32_t red(uint32_t plain_id) { return plain_id + kRedOffset; }
}  // namespace hsi_pic
