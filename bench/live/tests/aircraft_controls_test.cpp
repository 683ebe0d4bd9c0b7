// The aircraft controls on the simulated simulator: sliders kept in range or wrapped round,
// switches as the 32-bit named variables other modules publish, night as the panel's light.
#include "bench/live/aircraft_controls.h"

#include <gtest/gtest.h>

#include "bench/host/sim_state.h"
#include "bench/scenario/sim_keys.h"
#include "module/tokens.h"

using host::SimState;
using scenario::TokenAlias;

namespace live {
namespace {

// Looks a control's index up by its label, so the tests do not depend on the order of the
// definitions. An unknown label throws, which fails the test instead of steering some other
// control.
size_t control(const char* label) {
  const auto& definitions = AircraftControls::definitions();
  for (size_t i = 0; i < definitions.size(); ++i) {
    if (std::string(definitions[i].label) == label) return i;
  }
  throw std::invalid_argument(label);
}

// The variable must already be published as a 32-bit integer, since its storage is dereferenced
// directly.
int32_t named_i32(SimState& sim, const char* name) {
  return *static_cast<int32_t*>(sim.named_storage(name));
}

TEST(AircraftControls, SlidersStepWithinTheirRangeAndAnglesWrapRound) {
  SimState sim;
  host::PanelLight light = host::PanelLight::kDay;
  AircraftControls controls(sim, light);
  // The expected values fix the step sizes as well as the limits: ten steps take the course from
  // 355 past 360 to 5, one degree each; two steps of course deviation make -8, four each; six of
  // turn rate make 546, 91 each.
  const struct {
    const char* label;
    uint32_t token;
    double from;
    int steps;
    double to;
  } cases[] = {
      {"Heading", token::kHeading, 359, 1, 0},
      {"Heading", token::kHeading, 0, -1, 359},
      {"Course", token::kCourse, 355, 10, 5},
      {"RMI bearing 1", token::kRmiBearing1, 2, -10, 352},
      {"Pitch", token::kPitch, 29.5, 10, 30},  // clamped at the range's end
      {"Bank", token::kBank, -59, -5, -60},
      {"Course deviation", token::kCourseDeviation, 0, -2, -8},
      {"Distance", token::kDistance, -1, -1, -1},  // "no station" is the lowest value
      {"Turn rate", token::kTurnRate, 0, 6, 546},  // six steps: standard rate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.label << " " << c.from << " by " << c.steps);
    // The cases share one simulator, so each writes its own starting value before stepping.
    sim.set_token(c.token, c.from);
    controls.step(control(c.label), c.steps);
    EXPECT_DOUBLE_EQ(sim.token(c.token), c.to);
    EXPECT_EQ(controls.value(control(c.label)), c.to);
  }
  // Setting a value wraps it too, through more than one turn and with the fraction kept: 725.5
  // less two turns of 360 is 5.5.
  controls.set(control("Heading"), 725.5);
  EXPECT_DOUBLE_EQ(sim.token(token::kHeading), 5.5);
  EXPECT_EQ(controls.value_text(control("Heading")), "5.5\u00b0");
  // A bank is clamped, not wrapped, so -100 stops at -60. This variable is read as a double,
  // unlike the switches, which named_i32 reads.
  controls.set(control("Autopilot bank"), -100);
  EXPECT_EQ(*static_cast<double*>(sim.named_storage("AUTOPILOT_bank")), -60.0);
}

TEST(AircraftControls, SwitchesPublishOneOrZeroAndNightTurnsThePanelLight) {
  SimState sim;
  host::PanelLight light = host::PanelLight::kDay;
  AircraftControls controls(sim, light);
  const size_t power = control("Power");
  EXPECT_FALSE(controls.value(power)) << "nothing publishes Electricity yet";
  EXPECT_EQ(controls.value_text(power), "not published");
  // The first flip of an unpublished switch publishes it as 1.
  controls.flip(power);
  EXPECT_EQ(named_i32(sim, "Electricity"), 1);
  controls.step(power, 1);
  EXPECT_EQ(named_i32(sim, "Electricity"), 0) << "a step on a switch flips it";

  // A scenario may set a light switch to 2, which counts as off on the instruments.
  sim.publish_i32("LIGHT_left", 2);
  EXPECT_EQ(controls.value_text(control("Captain light")), "2");
  // Flipping 2 lands on 0, just as flipping 1 does.
  controls.flip(control("Captain light"));
  EXPECT_EQ(named_i32(sim, "LIGHT_left"), 0);

  // Stops the test here if no switch has the key, because the next line dereferences the result.
  ASSERT_TRUE(controls.switch_for_key('N'));
  controls.flip(*controls.switch_for_key('N'));
  // The controls change the caller's own light variable, so it must outlive them.
  EXPECT_EQ(light, host::PanelLight::kNight);
  EXPECT_EQ(controls.switch_for_key('e'), power);
  EXPECT_EQ(controls.switch_for_key('b'), control("Back light"));
  EXPECT_FALSE(controls.switch_for_key('z'));
}

TEST(AircraftControls, EveryTokenTheInstrumentsReadHasAControl) {
  // Guards against a token alias added without a control to set it; the failure names the alias.
  for (const TokenAlias& alias : scenario::token_aliases()) {
    bool found = false;
    for (const ControlDefinition& control : AircraftControls::definitions()) {
      found |= control.kind == ControlKind::kToken && control.token == alias.token;
    }
    EXPECT_TRUE(found) << alias.alias;
  }
}

TEST(AircraftControls, TheInitialStatePublishesEveryNamedVariableWithPowerOn) {
  SimState sim;
  // Starts at night so that finding day below shows the initial state set the light.
  host::PanelLight light = host::PanelLight::kNight;
  AircraftControls controls(sim, light);
  controls.set_initial_state();
  for (const char* name : {"LIGHT_back", "LIGHT_left", "LIGHT_FO", "Electricity", "FlightDirector",
                           "AUTOPILOT_bank"}) {
    EXPECT_TRUE(sim.named_storage(name)) << name;
  }
  EXPECT_EQ(named_i32(sim, "Electricity"), 1);
  EXPECT_EQ(light, host::PanelLight::kDay);
  EXPECT_EQ(sim.token(token::kCourse), 250);
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(controls.value(i)) << controls.definition(i).label;
    EXPECT_FALSE(controls.meaning(i).empty()) << controls.definition(i).label;
  }
}

}  // namespace
}  // namespace live
