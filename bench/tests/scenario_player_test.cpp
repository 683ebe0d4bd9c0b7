// Playing a scenario into the simulator: initial state, tracks between keyframes, angles the
// short way, events in time order, and a track letting go of its key after its last point.
#include <gtest/gtest.h>

#include "bench/scenario/scenario_player.h"
#include "bench/scenario/scenario_reader.h"

using host::SimState;

namespace scenario {
namespace {

constexpr uint32_t kHeading = 84;
constexpr uint32_t kBank = 80;
constexpr uint32_t kCourse = 45;

// The -999 stands for a name that is not published, so a test expecting 0 fails on a missing
// variable and does not pass by accident.
double named_i32(SimState& sim, const char* name) {
  const void* storage = sim.named_storage(name);
  return storage ? *static_cast<const int32_t*>(storage) : -999;
}
// The name must already be published as a double, since its storage is read without a check.
double named_f64(SimState& sim, const char* name) {
  return *static_cast<const double*>(sim.named_storage(name));
}

TEST(Interpolate, ShapesAndAnglesTheShortWay) {
  // clang-format off
  const struct {
    double from, to, share;
    Interpolation how;
    // With this set, the difference is taken the short way and the result kept within one turn:
    // 350 to 10 is +20, so half way is 360, given as 0; 10 to 350 is -20, so a quarter of the way
    // is 5.
    bool angle;
    double expected;
  } cases[] = {
      {0, 10, 0.25, Interpolation::kLinear, false, 2.5},
      {0, 10, 0.25, Interpolation::kSmooth, false, 1.5625},  // 3f^2 - 2f^3
      {0, 10, 0.5, Interpolation::kSmooth, false, 5.0},
      {0, 10, 0.99, Interpolation::kStep, false, 0.0},
      {0, 10, 1.0, Interpolation::kStep, false, 10.0},
      {350, 10, 0.5, Interpolation::kLinear, true, 0.0},     // through north, not back round
      {10, 350, 0.25, Interpolation::kLinear, true, 5.0},
      {300, 240, 0.5, Interpolation::kLinear, true, 270.0},
      {0, 720, 0.5, Interpolation::kLinear, true, 0.0},      // a whole number of turns is none
      {-10, 20, 1.0, Interpolation::kLinear, true, 20.0},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_NEAR(interpolate(c.from, c.to, c.share, c.how, c.angle), c.expected, 1e-9)
        << c.from << " -> " << c.to << " at " << c.share;
  }
}

class PlayerTest : public testing::Test {
 protected:
  // The scenario is parsed into the fixture before the player is built on it. player_ is declared
  // last and so destroyed first, while the scenario and the simulator it was given still exist.
  void play(const char* text) {
    scenario_ = parse_scenario(text, "p.json");
    player_ = std::make_unique<ScenarioPlayer>(scenario_, sim_);
    player_->start();
  }
  Scenario scenario_;
  SimState sim_;
  std::unique_ptr<ScenarioPlayer> player_;
};

TEST_F(PlayerTest, PublishesEveryNamedVariableAtZeroButThoseLeftUnpublished) {
  play(R"({"frame_rate": 10, "duration": 1,
           "initial": {"named": {"Electricity": 1, "LIGHT_FO": null, "AUTOPILOT_bank": -3.5},
                       "tokens": {"heading": 123}}})");
  EXPECT_EQ(named_i32(sim_, "Electricity"), 1);
  // The scenario does not mention LIGHT_back, so a 0 here, not -999, shows that it was published
  // by default.
  EXPECT_EQ(named_i32(sim_, "LIGHT_back"), 0);
  // A null in the scenario leaves the name without storage, which is different from publishing it
  // at zero.
  EXPECT_EQ(sim_.named_storage("LIGHT_FO"), nullptr);
  EXPECT_EQ(named_f64(sim_, "AUTOPILOT_bank"), -3.5);
  EXPECT_EQ(sim_.token(kHeading), 123);
}

TEST_F(PlayerTest, TracksRunFromTheInitialValueThroughTheirOwnKeyframes) {
  play(R"({"frame_rate": 10, "duration": 4,
           "initial": {"tokens": {"heading": 350, "bank": 5}},
           "keyframes": [{"time": 1, "tokens": {"heading": 10}},
                         {"time": 2, "tokens": {"bank": 25}},
                         {"time": 3, "interpolation": "step", "tokens": {"heading": 90},
                          "named": {"LIGHT_back": 1}}]})");
  // clang-format off
  const struct {
    // At 10 frames a second the keyframes fall on frames 10, 20 and 30. Bank skips the first one,
    // which does not name it: 5 to 25 over 20 frames gives 10 at frame 5. Heading goes from 350 up
    // through north, so frame 5 reads 0, and the step holds it at 10 until frame 30.
    int frame;
    double heading, bank, light_back;
  } expected[] = {
      {0, 350, 5, 0},  {5, 0, 10, 0},  {10, 10, 15, 0}, {15, 10, 20, 0},
      {20, 10, 25, 0}, {29, 10, 25, 0}, {30, 90, 25, 1}, {39, 90, 25, 1},
  };
  // clang-format on
  for (const auto& e : expected) {
    player_->advance_to(e.frame);
    SCOPED_TRACE(testing::Message() << "frame " << e.frame);
    EXPECT_NEAR(sim_.token(kHeading), e.heading, 1e-9);
    EXPECT_NEAR(sim_.token(kBank), e.bank, 1e-9) << "bank has its own track from 5 at time 0";
    EXPECT_EQ(named_i32(sim_, "LIGHT_back"), e.light_back);
  }
}

TEST_F(PlayerTest, AfterItsLastKeyframeATrackLetsGoSoEventsCanChangeTheKey) {
  play(R"({"frame_rate": 10, "duration": 3,
           "initial": {"tokens": {"course": 100}},
           "keyframes": [{"time": 1.05, "tokens": {"course": 200}}]})");
  // Frame 10 is time 1.0, just short of the keyframe at 1.05: 100 + 100 * 1.0 / 1.05 = 195.238.
  player_->advance_to(10);
  EXPECT_NEAR(sim_.token(kCourse), 195.2380952, 1e-6);
  player_->advance_to(11);  // the first frame past the last keyframe lands on it exactly
  EXPECT_EQ(sim_.token(kCourse), 200);
  sim_.apply_event({host::kEventCourse, 7});  // a knob click
  // A track that still wrote its last value would put 200 back here and undo the click.
  player_->advance_to(12);
  EXPECT_EQ(sim_.token(kCourse), 7);
}

TEST_F(PlayerTest, EventsFallDueAtTheFirstFrameAtOrAfterTheirTimeInOrder) {
  play(R"({"frame_rate": 10, "duration": 3, "events": [
           {"time": 0.25, "click": {"gauge": "rmi", "x": 1, "y": 2}},
           {"time": 0.3, "power": "on"},
           {"time": 0.3, "click": {"gauge": "rmi", "x": 3, "y": 4}},
           {"time": 1.0, "light": "night"},
           {"time": 1.0, "switch": {"Electricity": 0, "AUTOPILOT_bank": 4.5}}]})");
  // Frame 2 is time 0.2, before the first event. The click at 0.25 lies between frames and waits
  // for frame 3, where it joins the events of 0.3.
  EXPECT_TRUE(player_->advance_to(2).empty());
  const auto clicks = player_->advance_to(3);
  // Only the clicks come back to the caller; the power event between them is applied to the
  // simulator by the player itself.
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]->click.x, 1);
  EXPECT_EQ(clicks[1]->click.x, 3);
  EXPECT_EQ(named_i32(sim_, "Electricity"), 1);
  EXPECT_EQ(player_->light(), render::PanelLight::kDay);
  // Jumping from frame 3 to 10 is allowed, and both events of time 1.0 take effect in the one
  // call.
  player_->advance_to(10);
  EXPECT_EQ(player_->light(), render::PanelLight::kNight);
  EXPECT_EQ(named_i32(sim_, "Electricity"), 0);
  EXPECT_EQ(named_f64(sim_, "AUTOPILOT_bank"), 4.5);
  // A frame already played cannot be played again.
  EXPECT_THROW(player_->advance_to(10), std::logic_error);
}

}  // namespace
}  // namespace scenario
