// Bitmap resource ids of the radio magnetic indicator. Knob icons have two pictures each
// (id: facing the centre, id + 1: facing up). The red card and pointers follow the day ones
// by kRedOffset, the bright knobs the day knobs by kBrightKnobOffset.
#pragma once

#include <stdint.h>

namespace rmi_pic {
constexpr uint32_t kBackground = 0x6000;  // never shown
constexpr uint32_t kCard = 0x6100;
constexpr uint32_t kPointer1 = 0x6200;
constexpr uint32_t kPointer2 = 0x6300;
constexpr uint32_t kLeftKnob = 0x6400;
constexpr uint32_t kRightKnob = 0x6500;
constexpr uint32_t kRedCard = 0x6600;
constexpr uint32_t kRedPointer1 = 0x6700;
constexpr uint32_t kRedPointer2 = 0x6800;
constexpr uint32_t kBrightLeftKnob = 0x6900;
constexpr uint32_t kBrightRightKnob = 0x6A00;

constexpr uint32_t kRedOffset = 0x500;
constexpr uint32_t red(uint32_t day_id) { return day_id + kRedOffset; }
static_assert(red(kCard) == kRedCard && red(kPointer1) == kRedPointer1 &&
              red(kPointer2) == kRedPointer2);

constexpr uint32_t kBrightKnobOffset = 0x500;
constexpr uint32_t bright_knob(uint32_t day_id) { return day_id + kBrightKnobOffset; }
static_assert(bright_knob(kLeftKnob) == kBrightLeftKnob &&
              bright_knob(kRightKnob) == kBrightRightKnob);
}  // namespace rmi_pic
