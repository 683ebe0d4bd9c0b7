// Bitmap resource ids of the turn coordinator. Plain and bright variants share the day
// pictures; the red variant has its own (red id = day id + kRedOffset).
#pragma once

#include <stdint.h>

namespace coord_pic {
constexpr uint32_t kFace = 0x5000;
constexpr uint32_t kNeedle = 0x5100;
constexpr uint32_t kBall = 0x5200;
constexpr uint32_t kWindowIcon = 0x5300;
constexpr uint32_t kRedFace = 0x5400;
constexpr uint32_t kRedNeedle = 0x5500;
constexpr uint32_t kRedBall = 0x5600;
constexpr uint32_t kRedWindowIcon = 0x5700;

constexpr uint32_t kRedOffset = 0x400;
constexpr uint32_t red(uint32_t day_id) { return day_id + kRedOffset; }
static_assert(red(kFace) == kRedFace && red(kNeedle) == kRedNeedle && red(kBall) == kRedBall &&
              red(kWindowIcon) == kRedWindowIcon);
}  // namespace coord_pic
