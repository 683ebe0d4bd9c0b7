#include "frame_schedule.h"

#include <limits>

namespace {

// clang-format off
constexpr double kTokenValues[] = {
    0.0,    1.0,     -1.0,  0.25,   -0.5,   5.0,    12.75,  -17.5,
    45.0,   90.0,    179.5, 180.0,  -180.0, 270.0,  355.0,  359.75,
    360.0,  361.5,   725.25, -900.5, 1200.0, 0.001, -250.0, 3.0e9,
    -42.125, 899.0,  8.0,   std::numeric_limits<double>::quiet_NaN(), 60.0, -7.0, 33.3,
};
// clang-format on
constexpr int kTokenValueCount = sizeof kTokenValues / sizeof kTokenValues[0];

}  // namespace

// clang-format off
const FrameInputs kTracedFrames[] = {
  // power back left FO  FD  AP bank  phase click rounds
    {0,    0,   0,   0,  0,   0.0,    0,    0},  // dark and unpowered
    {1,    0,   0,   0,  1,   0.0,    0,    0},  // powered, plain
    {1,    0,   0,   0,  1,   0.0,    0,    1},
    {1,    1,   0,   0,  1,  12.5,    1,    0},  // back light: red
    {1,    1,   1,   0,  1, -25.0,    1,    1},  // captain's light: bright on the left
    {1,    0,   0,   1,  0,  35.0,    1,    2},  // first officer's light, flight director off
    {0,    1,   1,   1,  1,   7.5,    2,    1},  // power lost with every light on
    {0,    0,   0,   0,  1,   0.0,    2,    0},
    {2,    2,   2,   2,  2,  -3.0,    2,    0},  // any non-zero is power; a switch at 2 is off
    {-1,   1,   0,   0,  1,  90.0,    3,    0},
    {1,    0,   1,   1,  1,   0.0,    3,    1},
    {1,    0,   0,   0,  1,   0.0,    3,    0},
    {1,    0,   0,   0,  0,   0.0,    4,    0},
    {1,    1,   0,   1,  1, -45.0,    5,    3},
    {1,    0,   0,   0,  1,   1.0,    5,    0},
    {1,    0,   0,   0,  1,   1.0,    5,    0},
};
// clang-format on
const int kTracedFrameCount = sizeof kTracedFrames / sizeof kTracedFrames[0];

double traced_token_value(uint32_t token, int phase) {
  return kTokenValues[(token * 7 + static_cast<uint32_t>(phase) * 5) % kTokenValueCount];
}
