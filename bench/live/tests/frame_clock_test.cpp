// The live front ends' frame clock: a frame that ran late keeps the beat, so the next comes
// sooner; one that ran later than the lag the clock forgives starts the beat afresh from now.
#include "bench/live/frame_clock.h"

#include <gtest/gtest.h>

namespace live {
namespace {

using std::chrono::milliseconds;

TEST(FrameClock, KeepsTheBeatUntilTheLagItForgivesThenStartsAfresh) {
  const struct {
    double rate;
    milliseconds late;  // how long after the frame was due it ended
    milliseconds next;  // when the next is due, from when this one was
  } cases[] = {
      {20.0, milliseconds(0), milliseconds(50)},
      {20.0, milliseconds(40), milliseconds(50)},    // late within its own frame
      {20.0, milliseconds(290), milliseconds(50)},   // behind by 240 ms: catches up
      {20.0, milliseconds(310), milliseconds(360)},  // behind by 260 ms: afresh from now
      {10.0, milliseconds(300), milliseconds(100)},
      {10.0, milliseconds(400), milliseconds(500)},
  };
  const FrameTime start{std::chrono::hours(1)};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.late.count() << " ms late");
    FrameClock clock(start);
    clock.ran(c.rate, start + c.late);
    EXPECT_EQ(clock.due() - start, c.next);
  }
}

}  // namespace
}  // namespace live
