// Simulator token numbers the module uses, named once.
#pragma once

#include <stdint.h>

namespace token {
constexpr uint32_t kDistance = 31;       // negative when there is none
constexpr uint32_t kCommonBearing = 39;  // either RMI pointer may be switched to it
constexpr uint32_t kCourseDeviation = 40;
constexpr uint32_t kGlideslopeDeviation = 41;
constexpr uint32_t kGlideslopeSignal = 44;  // 0.0 when there is none
constexpr uint32_t kCourse = 45;
constexpr uint32_t kRmiBearing2 = 59;  // RMI pointer 2's own source
constexpr uint32_t kSpeed = 61;
constexpr uint32_t kLampCondition = 65;  // below 0.0 lights the ADI lamp
constexpr uint32_t kInclinometer = 69;
constexpr uint32_t kTurnRate = 70;
constexpr uint32_t kPitch = 78;
constexpr uint32_t kBank = 80;
constexpr uint32_t kHeading = 84;
constexpr uint32_t kFdMode105 = 105;
constexpr uint32_t kFdMode106 = 106;
constexpr uint32_t kHeadingBug = 107;
constexpr uint32_t kFdMode111 = 111;
constexpr uint32_t kReferenceSpeed = 116;
constexpr uint32_t kCoordWindow = 279;
constexpr uint32_t kRmiBearing1 = 550;  // RMI pointer 1's own source
constexpr uint32_t kLampDifferenceA = 614;
constexpr uint32_t kLampDifferenceB = 615;
constexpr uint32_t kFdPitchCommand = 793;
constexpr uint32_t kFdBankCommand = 794;
constexpr uint32_t kToFrom = 853;  // positive to, negative from, 0.0 none
}  // namespace token
