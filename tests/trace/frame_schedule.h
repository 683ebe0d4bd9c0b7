// The inputs of the traced frames: named variables, knob clicks and token values per frame.
#pragma once

#include <cstdint>

struct FrameInputs {
  int32_t electricity;
  int32_t light_back;
  int32_t light_left;
  int32_t light_first_officer;
  int32_t flight_director;
  double autopilot_bank;
  int token_phase;  // picks every token's value; frames of one phase let held values settle
  int knob_clicks;  // rounds of clicks on every mouse action with a handler after the frame
};

// The frames after the named variables are published, in order.
extern const FrameInputs kTracedFrames[];
extern const int kTracedFrameCount;

// Every token from 1 to this one gets a value in every frame: all that any gauge reads.
constexpr uint32_t kHighestTracedToken = 1023;

// The value of a token in a phase: a spread of ordinary angles and rates, wrap-around
// points, limits and values beyond them, a NaN and values too large for 32 bits.
double traced_token_value(uint32_t token, int phase);

// Course and heading bug as the knobs find them; afterwards only the knobs' events move them.
constexpr double kInitialCourse = 355.0;
constexpr double kInitialHeadingBug = 3.0;
