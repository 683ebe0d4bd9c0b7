// When a live panel's next frame is due, for every live front end: one frame's time after the
// last one was due, at the run's rate, so that the frames keep their beat however long each
// took to run and show. A front end that has fallen behind by more than kMaxFrameLag (the
// machine was busy, the window was dragged) does not run the frames it missed back to back:
// its clock starts afresh, the next frame a frame's time from now.
#pragma once

#include <chrono>

namespace live {

using FrameTime = std::chrono::steady_clock::time_point;

constexpr std::chrono::milliseconds kMaxFrameLag{250};

// One frame's time at `frames_per_second`.
std::chrono::steady_clock::duration frame_period(double frames_per_second);

class FrameClock {
 public:
  // The first frame due at `first`.
  explicit FrameClock(FrameTime first = std::chrono::steady_clock::now()) : due_(first) {}

  FrameTime due() const { return due_; }
  // A frame has run at `frames_per_second`: the next is due a frame's time after this one
  // was, or after `now` when that is more than kMaxFrameLag behind it.
  void ran(double frames_per_second, FrameTime now = std::chrono::steady_clock::now());
  // The next frame due at `when` instead: at once after a pause, sooner after a click.
  void set_due(FrameTime when) { due_ = when; }

 private:
  FrameTime due_;
};

}  // namespace live
