// Every unit conversion from FlightGear's values to the module's, by table: the zero points,
// the directions docs/host.md gives the tokens, the ends of the scales and the no-signal
// values.
#include "bench/flightgear/fg_conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace flightgear {
namespace {

TEST(FgConversions, AnglesWrapIntoOneTurn) {
  const struct {
    double in, out;
  } cases[] = {{0, 0}, {359.5, 359.5}, {360, 0}, {-0.0, 0}, {-10, 350}, {725, 5}, {-1e-17, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(wrap_degrees(c.in), c.out) << c.in;
  const struct {
    double a, b, apart;
  } pairs[] = {{350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {90, 90, 0}};
  for (const auto& c : pairs) EXPECT_DOUBLE_EQ(degrees_apart(c.a, c.b), c.apart);
}

TEST(FgConversions, AttitudeTurnsToTheBenchsSigns) {
  // FlightGear: pitch up positive, roll right wing down positive; the bench the other way.
  const struct { double fg, token; } pitch[] = {{5, -5}, {-3, 3}, {0, 0}};
  for (const auto& c : pitch) EXPECT_DOUBLE_EQ(pitch_token(c.fg), c.token);
  const struct { double fg, token; } bank[] = {{30, -30}, {-15, 15}, {0, 0}};
  for (const auto& c : bank) EXPECT_DOUBLE_EQ(bank_token(c.fg), c.token);
}

TEST(FgConversions, TurnRateAndSlipFillTheTurnCoordinatorsScales) {
  const struct {
    double standard_rates, token;
  } turn[] = {{1, 546}, {-1, -546}, {0.5, 273}, {0, 0}, {2.5, 1365}};
  for (const auto& c : turn) EXPECT_DOUBLE_EQ(turn_rate_token(c.standard_rates), c.token);
  // FlightGear's ball reading is positive with the ball left; the token positive right.
  const struct {
    double slip, token;
  } ball[] = {{0, 0}, {-0.81, 63.5}, {0.81, -63.5}, {-1.62, 127}, {-3, 127}, {3, -127}};
  for (const auto& c : ball) EXPECT_DOUBLE_EQ(inclinometer_token(c.slip), c.token);
}

TEST(FgConversions, LocalizerAndGlideslopeNeedlesTakeTheModulesSense) {
  // Course to the right (needle right, positive) stays positive; a glideslope above (needle
  // up, positive, fly up) becomes negative: the token is positive when the slope lies below.
  const struct {
    double norm;
    bool in_range;
    double token;
  } loc[] = {{0.5, true, 63.5}, {-1, true, -127}, {1.7, true, 127}, {0.5, false, 0}, {0, true, 0}};
  for (const auto& c : loc) EXPECT_DOUBLE_EQ(course_deviation_token(c.norm, c.in_range), c.token);
  const struct {
    double norm;
    bool in_range;
    double token;
  } gs[] = {{0.5, true, -60}, {-0.25, true, 30}, {-2, true, 120}, {0.5, false, 0}};
  for (const auto& c : gs)
    EXPECT_DOUBLE_EQ(glideslope_deviation_token(c.norm, c.in_range), c.token);
  const struct {
    bool nav, gs;
    double token;
  } signal[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
  for (const auto& c : signal) EXPECT_DOUBLE_EQ(glideslope_signal_token(c.nav, c.gs), c.token);
}

TEST(FgConversions, DistanceAndToFromCountOnlyWithAStation) {
  const struct {
    double nm;
    bool dme, nav;
    double token;
  } dme[] = {{12.3, true, true, 12.3},
             {0, true, true, 0},
             {12.3, false, true, -1},
             {12.3, true, false, -1},
             {-4, true, true, -1}};
  for (const auto& c : dme) EXPECT_DOUBLE_EQ(distance_token(c.nm, c.dme, c.nav), c.token);
  const struct {
    bool to, from, in_range;
    double token;
  } flag[] = {{true, false, true, 1},
              {false, true, true, -1},
              {false, false, true, 0},
              {true, true, true, 0},
              {true, false, false, 0}};
  for (const auto& c : flag) EXPECT_DOUBLE_EQ(to_from_token(c.to, c.from, c.in_range), c.token);
}

TEST(FgConversions, BearingsAreSeenFromTheNose) {
  const struct {
    double to_station, heading;
    bool in_range;
    double token;
  } vor[] = {{90, 0, true, 90},
             {10, 350, true, 20},
             {350, 10, true, 340},
             {200, 200, true, 0},
             {45, 0, false, 90}};
  for (const auto& c : vor) {
    EXPECT_DOUBLE_EQ(relative_bearing(c.to_station, c.heading, c.in_range), c.token)
        << c.to_station << " from " << c.heading;
  }
  const struct {
    double relative;
    bool in_range;
    double token;
  } adf[] = {{270, true, 270}, {-30, true, 330}, {360, true, 0}, {12, false, 90}};
  for (const auto& c : adf) EXPECT_DOUBLE_EQ(adf_bearing_token(c.relative, c.in_range), c.token);
}

TEST(FgConversions, SwitchesTurnOnAtTheirThresholds) {
  const struct {
    double volts;
    int on;
  } power[] = {{28, 1}, {24, 1}, {12, 1}, {11.9, 0}, {0, 0}};
  for (const auto& c : power) EXPECT_EQ(power_switch(c.volts), c.on) << c.volts;
  const struct {
    double norm;
    int on;
  } light[] = {{1, 1}, {0.5, 1}, {0.49, 0}, {0, 0}};
  for (const auto& c : light) EXPECT_EQ(light_switch(c.norm), c.on) << c.norm;
  const struct {
    double sun;
    bool night;
  } sun[] = {{0.3, false}, {1.6, false}, {1.66, true}, {2.5, true}};
  for (const auto& c : sun) EXPECT_EQ(is_night(c.sun), c.night) << c.sun;
}

TEST(FgConversions, TheAutopilotsTurnRateAsksForTheBankOfACoordinatedTurn) {
  // tan(bank) = omega * v / g: a standard-rate turn at 90 kt wants about 13.9 degrees.
  const double at_90kt =
      std::atan(3.0 * M_PI / 180.0 * 90.0 * 1852.0 / 3600.0 / 9.80665) * 180.0 / M_PI;
  const struct {
    double rate, speed;
    bool engaged;
    double bank;
  } cases[] = {
      {1, 90, true, -at_90kt},  // a right turn: right wing down, negative on the bench
      {-1, 90, true, at_90kt}, {0, 90, true, 0},
      {1, 90, false, 0},       {1, -5, true, 0},  // no speed (or a negative reading): no bank
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(autopilot_bank(c.rate, c.speed, c.engaged), c.bank, 1e-9)
        << c.rate << " " << c.speed;
  }
  EXPECT_NEAR(at_90kt, 13.9, 0.05);
  const struct { double target, speed, reference; } speeds[] = {{80, 95, 80}, {0, 95, 95}};
  for (const auto& c : speeds) EXPECT_DOUBLE_EQ(reference_speed(c.target, c.speed), c.reference);
}

}  // namespace
}  // namespace flightgear
