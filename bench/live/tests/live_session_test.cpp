// The panel the viewer and the server show, however long it runs, keeps only the newest of
// the sounds it plays: each one has gone to the speaker or the pages as it came.
#include "bench/live/live_session.h"

#include <gtest/gtest.h>

#include <sstream>

namespace live {
namespace {

// The RMI's left knob, which clicks when it turns.
constexpr int kKnobX = 30, kKnobY = 180;

TEST(LiveSession, ALongSessionKeepsOnlyTheNewestSounds) {
  LiveOptions options;
  options.module = CORVANE_GAU_PATH;
  std::ostringstream messages;
  LiveSession session(options, messages);
  const layout::PlacedGauge* rmi = session.run().placed("rmi");
  ASSERT_NE(rmi, nullptr);
  constexpr size_t kClicks = 3 * run::kNewestSoundsKept;
  for (size_t click = 0; click < kClicks; ++click) {
    session.run_frame();
    ASSERT_TRUE(session.run().click(*rmi, kKnobX, kKnobY));
  }
  session.run_frame();
  const std::vector<run::CapturedSound> kept = session.run().sounds().played();
  ASSERT_EQ(kept.size(), run::kNewestSoundsKept);
  EXPECT_EQ(kept.back().frame, kClicks) << "the newest";
}

}  // namespace
}  // namespace live
