// Playing a scenario into the simulator: initial state, tracks between keyframes, angles the
// short way, events in time order, and a track letting go of its key after its last point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "bench/host/sim_state.h"
#include "bench/scenario/scenario_player.h"
#include "bench/scenario/scenario_reader.h"

using host::SimState;

namespace scenario {
namespace {

// Feeds short JSON scenarios to a ScenarioPlayer and checks what it leaves in a SimState. The
// first tests call interpolate and its integral directly; the others go through the fixture, whose
// play parses the text, makes a player and starts it, which sets the state of time 0. From there a
// test calls advance_to with rising frame numbers, frame n being n / frame_rate seconds, and
// compares tokens, named variables, the light and the clicks handed back. One SimState serves the
// whole test, even when play is called twice.
constexpr uint32_t kHeading = 84;
constexpr uint32_t kBank = 80;
constexpr uint32_t kCourse = 45;
constexpr uint32_t kCommonBearing = 39;
constexpr uint32_t kRmiBearing1 = 550;

// Gives -999 when the name has no storage, which keeps an unpublished variable apart from one
// published at 0. The cast fits the 32-bit variables only; AUTOPILOT_bank is a double and needs
// named_f64.
double named_i32(SimState& sim, const char* name) {
  const void* storage = sim.named_storage(name);
  return storage ? *static_cast<const int32_t*>(storage) : -999;
}
double named_f64(SimState& sim, const char* name) {
  return *static_cast<const double*>(sim.named_storage(name));
}

TEST(Interpolate, ShapesAndAnglesTheShortWay) {
  // clang-format off
  const struct {
    double from, to, share;
    Interpolation how;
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
    // The comparison is on plain numbers, so an angle must also come back inside [0, 360): from
    // 350 to 10 the short way is +20, half of it gives 360, and only the wrapped 0 passes.
    EXPECT_NEAR(interpolate(c.from, c.to, c.share, c.how, c.angle), c.expected, 1e-9)
        << c.from << " -> " << c.to << " at " << c.share;
  }
}

// The closed forms against a fine midpoint sum of interpolate itself.
TEST(Interpolate, ItsIntegralIsTheAreaUnderEachShape) {
  // A step holds its start value until share reaches 1, and no midpoint gets that far, so its area
  // up to 1.0 is -40. Linear up to 0.5 gives -40 x 0.5 + 540 x 0.125 = 47.5.
  for (Interpolation how : {Interpolation::kLinear, Interpolation::kSmooth, Interpolation::kStep}) {
    for (double share : {0.0, 0.3, 0.5, 1.0}) {
      constexpr int kSteps = 20000;
      double area = 0.0;
      for (int i = 0; i < kSteps; ++i) {
        // Each slice is share / kSteps wide, so the sum covers 0 to share; at share 0 the width
        // and the area are both 0.
        area += interpolate(-40, 500, (i + 0.5) / kSteps * share, how, false) * share / kSteps;
      }
      EXPECT_NEAR(interpolation_integral(-40, 500, share, how), area, 1e-3)
          << int(how) << " up to " << share;
    }
  }
}

class PlayerTest : public testing::Test {
 protected:
  void play(const char* text) {
    scenario_ = parse_scenario(text, "p.json");
    player_ = std::make_unique<ScenarioPlayer>(scenario_, sim_);
    player_->start();
  }
  // Members are destroyed in reverse order, so the player goes before the scenario and the
  // simulator it was made from.
  Scenario scenario_;
  SimState sim_;
  std::unique_ptr<ScenarioPlayer> player_;
};

TEST_F(PlayerTest, PublishesEveryNamedVariableAtZeroButThoseLeftUnpublished) {
  play(R"({"frame_rate": 10, "duration": 1,
           "initial": {"named": {"Electricity": 1, "LIGHT_FO": null, "AUTOPILOT_bank": -3.5},
                       "tokens": {"heading": 123}}})");
  EXPECT_EQ(named_i32(sim_, "Electricity"), 1);
  EXPECT_EQ(named_i32(sim_, "LIGHT_back"), 0);
  EXPECT_EQ(sim_.named_storage("LIGHT_FO"), nullptr);
  EXPECT_EQ(named_f64(sim_, "AUTOPILOT_bank"), -3.5);
  EXPECT_EQ(sim_.token(kHeading), 123);
}

// A keyframe bounds only the tracks of the keys it names: bank ignores the one at 1 s and runs
// from 5 to 25 over two seconds, which gives 20 at frame 15. The interpolation belongs to the
// keyframe that ends a stretch, so "step" at 3 s holds heading at 10 through frame 29.
TEST_F(PlayerTest, TracksRunFromTheInitialValueThroughTheirOwnKeyframes) {
  play(R"({"frame_rate": 10, "duration": 4,
           "initial": {"tokens": {"heading": 350, "bank": 5}},
           "keyframes": [{"time": 1, "tokens": {"heading": 10}},
                         {"time": 2, "tokens": {"bank": 25}},
                         {"time": 3, "interpolation": "step", "tokens": {"heading": 90},
                          "named": {"LIGHT_back": 1}}]})");
  // clang-format off
  const struct {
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
  player_->advance_to(10);
  // Frame 10 is 1.0 s into a track of 1.05 s: 100 + 100 x 1 / 1.05 = 195.238.
  EXPECT_NEAR(sim_.token(kCourse), 195.2380952, 1e-6);
  player_->advance_to(11);  // the first frame past the last keyframe lands on it exactly
  EXPECT_EQ(sim_.token(kCourse), 200);
  sim_.apply_event({host::kEventCourse, 7});  // a knob click
  // If the track still wrote its last value at this frame, 200 would replace the 7 of the event.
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
  // Frame 2 is 0.2 s, before the first event; frame 3 is 0.3 s and collects the events of 0.25 and
  // 0.3 together.
  EXPECT_TRUE(player_->advance_to(2).empty());
  const auto clicks = player_->advance_to(3);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]->click.x, 1);
  EXPECT_EQ(clicks[1]->click.x, 3);
  // Only clicks are returned to the caller. The power event between them was applied by the player
  // itself and shows up as Electricity at 1.
  EXPECT_EQ(named_i32(sim_, "Electricity"), 1);
  EXPECT_EQ(player_->light(), host::PanelLight::kDay);
  player_->advance_to(10);
  EXPECT_EQ(player_->light(), host::PanelLight::kNight);
  EXPECT_EQ(named_i32(sim_, "Electricity"), 0);
  EXPECT_EQ(named_f64(sim_, "AUTOPILOT_bank"), 4.5);
  // Frames must rise: asking again for the frame just played is an error in the caller, not a
  // repeat.
  EXPECT_THROW(player_->advance_to(10), std::logic_error);
}

// A standard-rate turn right from 270, rolled in and out over 3 s each: the rolls count half,
// so 27 s at the rate and two rolls turn the aircraft 30 s x 546 x 360 / 65536 = 89.98 deg.
constexpr const char* kFlownTurn = R"({"frame_rate": %d, "duration": 40,
  "flight": {"heading_from_turn_rate": true,
             "station_bearings": {"rmi_bearing_1": 330, "common_bearing": 220}},
  "initial": {"tokens": {"heading": 270}},
  "keyframes": [{"time": 2, "tokens": {"turn_rate": 0}},
                {"time": 5, "interpolation": "smooth", "tokens": {"turn_rate": 546}},
                {"time": 32, "tokens": {"turn_rate": 546}},
                {"time": 35, "interpolation": "smooth", "tokens": {"turn_rate": 0}}]})";

TEST_F(PlayerTest, TheHeadingIsFlownFromTheTurnRateAndTheBearingsFollowIt) {
  // Each roll of 3 s has the area of 1.5 s at full rate, so the whole turn is 1.5 + 27 + 1.5 = 30
  // s. The moment at 20 s has one roll and 15 s of steady turn behind it, about 49.49 degrees.
  const double turned = 30 * 546 * kTurnRateDegreesPerUnit;
  const struct {
    double time, heading;
  } moments[] = {
      {0, 270},
      {2, 270},                                                     // before the roll-in
      {3.5, 270 + 3 * (3.0 / 32) * 546 * kTurnRateDegreesPerUnit},  // smoothstep's area to
                                                                    // half way: 3/32
      {20, 270 + (1.5 + 15) * 546 * kTurnRateDegreesPerUnit},
      {35, 270 + turned - 360},
      {40, 270 + turned - 360},  // the rate's track has ended at 0: the heading holds
  };
  for (int rate : {10, 4}) {  // the same headings at any frame rate
    char text[1024];
    std::snprintf(text, sizeof text, kFlownTurn, rate);
    play(text);
    for (const auto& m : moments) {
      SCOPED_TRACE(testing::Message() << rate << " frames a second, at " << m.time << " s");
      const int frame = int(std::lround(m.time * rate));
      // start has already set frame 0. The later moments lie many frames apart, so the heading
      // must come from the area under the rate over the whole gap, not from one frame's step per
      // call.
      if (frame > 0) player_->advance_to(frame);
      // Makes sure the moment falls on a frame at this rate; a rounded frame would be compared
      // with the heading of another time.
      ASSERT_DOUBLE_EQ(scenario_.frame_time(frame), m.time);
      EXPECT_NEAR(sim_.token(kHeading), std::fmod(m.heading + 360, 360), 1e-6);
      // A relative bearing is the station's bearing less the heading. The 720 keeps the argument
      // of fmod positive, as fmod keeps the sign of its input: 330 - 270 + 720 = 780 gives 60.
      EXPECT_NEAR(sim_.token(kRmiBearing1), std::fmod(330 - m.heading + 720, 360), 1e-6);
      EXPECT_NEAR(sim_.token(kCommonBearing), std::fmod(220 - m.heading + 720, 360), 1e-6);
    }
  }
}

TEST_F(PlayerTest, BearingsFollowAKeyframedHeadingAndAConstantRateTurnsOnItsOwn) {
  play(R"({"frame_rate": 10, "duration": 4,
           "flight": {"station_bearings": {"rmi_bearing_1": 10}},
           "initial": {"tokens": {"heading": 350}},
           "keyframes": [{"time": 2, "tokens": {"heading": 30}}]})");
  // The bearing is already derived by start: 10 - 350 = -340, which wraps to 20.
  EXPECT_EQ(sim_.token(kRmiBearing1), 20);
  player_->advance_to(10);  // heading 010: the station straight ahead
  EXPECT_NEAR(sim_.token(kRmiBearing1), 0, 1e-9);
  player_->advance_to(20);
  EXPECT_NEAR(sim_.token(kRmiBearing1), 340, 1e-9);

  play(R"({"frame_rate": 10, "duration": 20, "flight": {"heading_from_turn_rate": true},
           "initial": {"tokens": {"heading": 10, "turn_rate": -546}}})");
  // No keyframe names turn_rate here, so its initial value must go on turning the heading: 10 -
  // 29.99 wraps to about 340.01.
  player_->advance_to(100);  // ten seconds of a standard-rate turn left
  EXPECT_NEAR(sim_.token(kHeading), 10 - 10 * 546 * kTurnRateDegreesPerUnit + 360, 1e-9);
}

}  // namespace
}  // namespace scenario
