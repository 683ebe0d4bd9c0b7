// The knobs through FlightGear: a knob's value is held over FlightGear's packets until one
// carries it (the round trip), sent again while unanswered, and given up after a while; the
// other setting goes out as FlightGear last gave it.
#include "bench/flightgear/fg_feed.h"

#include <gtest/gtest.h>

#include "bench/host/sim_state.h"
#include "module/tokens.h"

using host::SimState;

namespace flightgear {
namespace {

std::string packet(double sim_time, double course, double bug) {
  FgPacket p;
  p[FgField::kSimTime] = sim_time;
  p[FgField::kNav1Course] = course;
  p[FgField::kHeadingBug] = bug;
  return format_fg_packet(p);
}

struct FeedRig {
  std::vector<std::string> sent;
  FgFeed feed{[this](const std::string& d) {
    sent.push_back(d);
    return true;
  }};
  SimState sim;

  void packet_arrives(double at, double course, double bug) {
    feed.link().receive(packet(at, course, bug), at);
  }
  void knob(uint32_t event, int value, double at) {
    sim.events.push_back({event, value});
    sim.apply_event(sim.events.back());
    feed.after_frame(sim, at);
  }
};

TEST(FgFeed, TheCourseIsHeldUntilFlightGearAnswersAndTheRoundTripIsMeasured) {
  FeedRig rig;
  rig.packet_arrives(0.0, 298, 120);
  rig.feed.apply(rig.sim, 0.0);
  EXPECT_DOUBLE_EQ(rig.sim.token(token::kCourse), 298);

  rig.knob(host::kEventCourse, 308, 0.05);
  ASSERT_EQ(rig.sent.size(), 1u);
  EXPECT_EQ(rig.sent[0], "308,120\n");  // the bug as FlightGear has it
  EXPECT_EQ(rig.feed.settings_awaited(), 1);

  // FlightGear's next packet still has the old course: the knob's value stays in view.
  rig.packet_arrives(0.1, 298, 120);
  rig.feed.apply(rig.sim, 0.1);
  EXPECT_DOUBLE_EQ(rig.sim.token(token::kCourse), 308);
  // Unanswered for kResendSeconds: sent again.
  rig.feed.after_frame(rig.sim, 0.05 + kResendSeconds);
  EXPECT_EQ(rig.sent.size(), 2u);

  rig.packet_arrives(0.6, 308.2, 120);
  rig.feed.apply(rig.sim, 0.6);
  EXPECT_DOUBLE_EQ(rig.sim.token(token::kCourse), 308.2);
  ASSERT_EQ(rig.feed.round_trips().size(), 1u);
  EXPECT_NEAR(rig.feed.round_trips()[0], 0.55, 1e-9);
  EXPECT_EQ(rig.feed.settings_awaited(), 0);
  // Answered: FlightGear has the last word again, and nothing more is sent.
  rig.packet_arrives(0.7, 310, 120);
  rig.feed.apply(rig.sim, 0.7);
  rig.feed.after_frame(rig.sim, 2.0);
  EXPECT_DOUBLE_EQ(rig.sim.token(token::kCourse), 310);
  EXPECT_EQ(rig.sent.size(), 2u);
}

TEST(FgFeed, ASettingIsHeldForAWhileAndALateAnswerStillCounts) {
  FeedRig rig;
  rig.packet_arrives(0.0, 298, 120);
  rig.feed.apply(rig.sim, 0.0);
  rig.knob(host::kEventHeadingBug, 130, 0.0);
  EXPECT_EQ(rig.sent.back(), "298,130\n");
  rig.packet_arrives(kPilotHoldSeconds - 0.1, 298, 120);
  rig.feed.apply(rig.sim, kPilotHoldSeconds - 0.1);
  EXPECT_DOUBLE_EQ(rig.sim.token(token::kHeadingBug), 130);
  // Held no longer: FlightGear's value shows again, but the setting is still waited for.
  rig.packet_arrives(kPilotHoldSeconds + 0.1, 298, 120);
  rig.feed.apply(rig.sim, kPilotHoldSeconds + 0.1);
  EXPECT_DOUBLE_EQ(rig.sim.token(token::kHeadingBug), 120);
  rig.packet_arrives(kPilotHoldSeconds + 2.0, 298, 130);
  rig.feed.apply(rig.sim, kPilotHoldSeconds + 2.0);
  ASSERT_EQ(rig.feed.round_trips().size(), 1u);
  EXPECT_NEAR(rig.feed.round_trips()[0], kPilotHoldSeconds + 2.0, 1e-9);
  EXPECT_EQ(rig.feed.settings_unanswered(), 0u);
}

TEST(FgFeed, ASettingNeverAnsweredIsCountedAndDropped) {
  FeedRig rig;
  rig.packet_arrives(0.0, 298, 120);
  rig.feed.apply(rig.sim, 0.0);
  rig.knob(host::kEventCourse, 300, 0.0);
  rig.packet_arrives(kAnswerWaitSeconds + 0.1, 298, 120);
  rig.feed.apply(rig.sim, kAnswerWaitSeconds + 0.1);
  EXPECT_EQ(rig.feed.settings_unanswered(), 1u);
  EXPECT_EQ(rig.feed.settings_awaited(), 0);
  EXPECT_TRUE(rig.feed.round_trips().empty());
  rig.feed.after_frame(rig.sim, kAnswerWaitSeconds + 1.0);
  EXPECT_EQ(rig.sent.size(), 1u) << "nothing more is sent once it is dropped";
}

TEST(FgFeed, WithoutASenderThePacketsHaveTheLastWord) {
  FgFeed feed;
  SimState sim;
  feed.link().receive(packet(0.0, 298, 120), 0.0);
  feed.apply(sim, 0.0);
  sim.events.push_back({host::kEventCourse, 300});
  sim.apply_event(sim.events.back());
  feed.after_frame(sim, 0.0);
  feed.link().receive(packet(0.1, 298, 120), 0.1);
  feed.apply(sim, 0.1);
  EXPECT_DOUBLE_EQ(sim.token(token::kCourse), 298);
}

TEST(FgFeed, SettingsGoOutInWholeDegreesInOneTurn) {
  const struct {
    double course, bug;
    const char* line;
  } cases[] = {{298, 120, "298,120\n"}, {359.6, -0.4, "0,0\n"}, {360, 12.5, "0,13\n"}};
  for (const auto& c : cases) EXPECT_EQ(format_pilot_settings(c.course, c.bug), c.line);
}

}  // namespace
}  // namespace flightgear
