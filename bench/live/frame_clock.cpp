/*
 * Steps the due time by whole periods, so lateness does not add up.
 */
#include "frame_clock.h"

namespace live {

std::chrono::steady_clock::duration frame_period(double frames_per_second) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / frames_per_second));
}

void FrameClock::ran(double frames_per_second, FrameTime now) {
  const std::chrono::steady_clock::duration period = frame_period(frames_per_second);
  due_ += period;
  // At 50 frames a second, a frame due at 0 that ran at 300 ms is 280 ms behind the next, which
  // moves to 320 ms.
  if (now - due_ > kMaxFrameLag) due_ = now + period;
}

}  // namespace live
