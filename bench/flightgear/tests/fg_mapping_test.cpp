// One packet of an aircraft on an ILS approach through the whole mapping: every token and
// cockpit variable the mapping feeds, with the width the module reads it at.
#include "bench/flightgear/fg_mapping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "bench/host/sim_state.h"
#include "module/tokens.h"

using host::SimState;

namespace flightgear {
namespace {

FgPacket approach_packet() {
  FgPacket p;
  using F = FgField;
  p[F::kSimTime] = 42.0;
  p[F::kHeading] = 301.0;
  p[F::kPitch] = 2.5;     // nose up
  p[F::kRoll] = 10.0;     // right wing down
  p[F::kTurnRate] = 0.5;  // half standard rate, right
  p[F::kSlip] = 0.324;    // ball left, a fifth of the way
  p[F::kAirspeed] = 85.0;
  p[F::kNav1InRange] = 1;
  p[F::kNav1Deflection] = 0.25;  // the localizer to the right
  p[F::kNav1GsInRange] = 1;
  p[F::kNav1GsDeflection] = 0.5;  // the glideslope above: fly up
  p[F::kNav1Course] = 298.0;
  p[F::kNav1To] = 1;
  p[F::kNav1Bearing] = 296.0;
  p[F::kNav2InRange] = 1;
  p[F::kNav2Bearing] = 31.0;
  p[F::kDmeInRange] = 1;
  p[F::kDmeDistance] = 6.8;
  p[F::kAdfInRange] = 1;
  p[F::kAdfBearing] = 80.0;
  p[F::kHeadingBug] = 298.0;
  p[F::kBusVolts] = 28.0;
  p[F::kPanelLights] = 0.0;
  p[F::kInstrumentLights] = 0.8;
  p[F::kApRoll] = 1;
  p[F::kApTurnRate] = -1.0;  // the autopilot turns left at standard rate
  p[F::kSunAngle] = 0.5;
  return p;
}

int32_t named_i32(SimState& sim, const char* name) {
  int32_t v;
  std::memcpy(&v, sim.named_storage(name), sizeof v);
  return v;
}

double named_f64(SimState& sim, const char* name) {
  double v;
  std::memcpy(&v, sim.named_storage(name), sizeof v);
  return v;
}

TEST(FgMapping, AnApproachPacketFeedsEveryTokenInTheModulesUnits) {
  SimState sim;
  apply_fg_packet(approach_packet(), sim);
  using namespace token;
  const struct {
    uint32_t token;
    double value;
  } tokens[] = {
      {kDistance, 6.8},
      {kCommonBearing, 80.0},
      {kCourseDeviation, 31.75},
      {kGlideslopeDeviation, -60.0},
      {kGlideslopeSignal, 1.0},
      {kCourse, 298.0},
      {kRmiBearing2, 90.0},
      {kSpeed, 85.0},
      {kInclinometer, -25.4},
      {kTurnRate, 273.0},
      {kPitch, -2.5},
      {kBank, -10.0},
      {kHeading, 301.0},
      {kHeadingBug, 298.0},
      {kReferenceSpeed, 85.0},
      {kRmiBearing1, 355.0},
      {kFdPitchCommand, -2.5},
      {kToFrom, 1.0},
  };
  for (const auto& t : tokens)
    EXPECT_NEAR(sim.token(t.token), t.value, 1e-9) << "token " << t.token;
  // A left turn asked for: the bank command is positive (left wing down), about 13.1 at 85 kt.
  EXPECT_NEAR(sim.token(kFdBankCommand), 13.1, 0.05);
  EXPECT_DOUBLE_EQ(named_f64(sim, "AUTOPILOT_bank"), sim.token(kFdBankCommand));
  EXPECT_EQ(named_i32(sim, "Electricity"), 1);
  EXPECT_EQ(named_i32(sim, "LIGHT_back"), 1);
  EXPECT_EQ(named_i32(sim, "LIGHT_left"), 0);
  EXPECT_EQ(named_i32(sim, "LIGHT_FO"), 0);
  EXPECT_EQ(named_i32(sim, "FlightDirector"), 1);
  EXPECT_EQ(fg_panel_light(approach_packet()), host::PanelLight::kDay);
}

TEST(FgMapping, WithTheReceiversOutOfRangeEveryFlagConditionHolds) {
  FgPacket p = approach_packet();
  p[FgField::kNav1InRange] = 0;  // NAV1 lost: its glideslope and DME with it
  SimState sim;
  apply_fg_packet(p, sim);
  EXPECT_EQ(sim.token(token::kCourseDeviation), 0.0);  // exactly: the NAV flag's condition
  EXPECT_EQ(sim.token(token::kGlideslopeSignal), 0.0);
  EXPECT_LT(sim.token(token::kDistance), 0.0);
  EXPECT_EQ(sim.token(token::kToFrom), 0.0);
  EXPECT_DOUBLE_EQ(sim.token(token::kRmiBearing1), 90.0);
}

TEST(FgMapping, EachTargetIsFedByOneRowAndNamedVariablesKeepTheirWidth) {
  std::set<scenario::SimKey> targets;
  for (const MappingRow& row : fg_mapping()) {
    EXPECT_TRUE(targets.insert(row.target).second) << row.sources;
    if (row.target.kind == scenario::SimKey::Kind::kNamed) {
      EXPECT_NE(scenario::find_named_variable(row.target.name), nullptr) << row.target.name;
    }
    EXPECT_GT(std::strlen(row.conversion), 5u);
  }
  EXPECT_EQ(targets.size(), fg_mapping().size());
}

}  // namespace
}  // namespace flightgear
