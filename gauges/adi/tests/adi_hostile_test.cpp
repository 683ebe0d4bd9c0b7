// The ADI at the edges of its arithmetic: the neighbours of every limit, the speed's two
// truncations at the ends of 32 and 64 bits, the flight-director bars' limits and step with
// hostile commands and autopilot values, their return after a run of NaN, and the pennant and
// lamp conditions a hair either side of their bounds.
#include <cmath>
#include <iomanip>

#include "module/tokens.h"
#include "tests/robustness/hostile_values.h"
#include "tests/support/module_test.h"

using host::Axis;

namespace {

using namespace hostile;

const char* const kGauges[] = {"adi1", "adi2"};

class AdiHostileTest : public ModuleTest {
 protected:
  // The value the element at each path shows in both gauges; all must agree.
  double shown(std::initializer_list<const char*> paths, Axis axis) {
    const double first = host().update(element("adi1", *paths.begin()), axis);
    for (const char* g : kGauges) {
      for (const char* path : paths) {
        const double value = host().update(element(g, path), axis);
        EXPECT_TRUE(same_float(value, first)) << g << " " << path;
      }
    }
    return first;
  }

  void flight_director_on() {
    sim().publish_i32("FlightDirector", 1);
    sim().publish_i32("Electricity", 1);
  }

  // Calls of one bar element after another; the last value, once the bar has had time to
  // settle from anywhere between its parked places.
  double settle(bool pitch) {
    double value = 0;
    for (int call = 0; call < kSettleCalls; ++call) value = bar_call(pitch, call);
    return value;
  }

  double bar_call(bool pitch, int call) {
    ElementHeader* bar = element(kGauges[call % 2], pitch ? "R.4.0.0.0" : "R.5.0.0");
    return host().update(bar, pitch ? Axis::kY : Axis::kX);
  }

 private:
  static constexpr int kSettleCalls = 40;  // from -60 to 50 at 3 per call, and some
};
INSTANTIATE_FOR_EACH_BUILD(AdiHostileTest);

struct LimitCase {
  double input;
  double expected;
};

TEST_P(AdiHostileTest, BallAndBankPointerLimitsAtTheNeighboursOfTheirBounds) {
  // clang-format off
  const LimitCase pitch_cases[] = {
      {just_above(35.0), 35},         {just_below(35.0), just_below(35.0)},
      {just_below(-35.0), -35},       {just_above(-35.0), just_above(-35.0)},
      {kMax, 35},                     {-kMax, -35},
      {kTiny, kTiny},                 {-kTiny, -kTiny},
  };
  // clang-format on
  // clang-format off
  const LimitCase bank_cases[] = {
      {just_above(90.0), 90},         {just_below(90.0), just_below(90.0)},
      {just_below(-90.0), -90},       {just_above(-90.0), just_above(-90.0)},
      {kMax, 90},                     {-kMax, -90},
  };
  // clang-format on
  for (const LimitCase& c : pitch_cases) {
    sim().set_token(token::kPitch, c.input);
    EXPECT_TRUE(same_float(shown({"R.3", "R.4", "R.5"}, Axis::kY), c.expected))
        << std::setprecision(17) << "pitch " << c.input;
  }
  for (const LimitCase& c : bank_cases) {
    sim().set_token(token::kBank, c.input);
    EXPECT_TRUE(same_float(shown({"R.3.0", "R.4.0", "R.5.0"}, Axis::kValue), c.expected))
        << std::setprecision(17) << "bank " << c.input;
  }
}

TEST_P(AdiHostileTest, TheSmallestGlideslopeSignalOfEitherSignCounts) {
  sim().set_token(token::kGlideslopeDeviation, 5);
  for (double signal : {kTiny, -kTiny}) {
    sim().set_token(token::kGlideslopeSignal, signal);
    EXPECT_EQ(shown({"R.0.1.0", "R.1.1.0", "R.2.1.0"}, Axis::kY), 145) << signal;
  }
}

struct SpeedCase {
  const char* what;
  double speed, reference;
  double expected;
};

// truncate(speed), then truncate(that - reference), each keeping the low 32 bits of the
// 64-bit integer, then the limit of 20 either way.
TEST_P(AdiHostileTest, SpeedDifferenceAtTheEndsOfThirtyTwoAndSixtyFourBits) {
  const SpeedCase cases[] = {
      {"a hair below 21 is 20", just_below(21.0), 0, -20},
      {"a hair below 21 minus 1 is 19", just_below(21.0), 1, -19},
      {"INT32_MAX against 20 less", 2147483647.0, 2147483627.0, -20},
      {"2^31 is INT32_MIN: far below any reference", kTwoPow31, 0, 20},
      {"2^31 against -2^31: both INT32_MIN", kTwoPow31, -kTwoPow31, 0},
      {"-2^31 - 1 wraps to INT32_MAX", -kTwoPow31 - 1, 0, -20},
      {"a reference 2^31 below wraps the difference to INT32_MIN", 0, -kTwoPow31, 20},
      {"a hair below 2^63 keeps its low bits, -1024", just_below(kTwoPow63), 0, 20},
      {"2^63 has no integer: 0", kTwoPow63, 5, 5},
      {"-2^63 is an integer with zero low bits", -kTwoPow63, -5, -5},
  };
  for (const SpeedCase& c : cases) {
    sim().set_token(token::kSpeed, c.speed);
    sim().set_token(token::kReferenceSpeed, c.reference);
    EXPECT_TRUE(same_float(shown({"R.0.2.0", "R.1.2.0", "R.2.2.0"}, Axis::kY), c.expected))
        << c.what;
  }
}

struct BarLimitCase {
  bool pitch;
  double command, attitude;
  double target;
};

TEST_P(AdiHostileTest, BarsSettleOnTheLimitedDifferenceOfHostileCommands) {
  // clang-format off
  const BarLimitCase cases[] = {
      {true, just_above(20.0), 0, 20},     {true, just_below(20.0), 0, just_below(20.0)},
      {true, just_below(-20.0), 0, -20},   {true, kMax, -kMax, 20},  // the difference is +inf
      {true, kMax, kMax, 0},               {true, kInf, kInf, -20},  // NaN: the lower end
      {true, -kTiny, 0, -kTiny},
      {false, just_above(30.0), 0, 30},    {false, just_below(-30.0), 0, -30},
      {false, -kMax, kMax, -30},           {false, kNaN, 0, -30},
  };
  // clang-format on
  flight_director_on();
  sim().set_token(token::kFdMode106, 1);  // the bank bar follows token 794
  for (const BarLimitCase& c : cases) {
    sim().set_token(c.pitch ? token::kFdPitchCommand : token::kFdBankCommand, c.command);
    sim().set_token(c.pitch ? token::kPitch : token::kBank, c.attitude);
    EXPECT_TRUE(same_float(settle(c.pitch), c.target))
        << std::setprecision(17) << (c.pitch ? "pitch" : "bank") << " command " << c.command
        << " attitude " << c.attitude;
  }
}

TEST_P(AdiHostileTest, ATargetAHairBeyondThreeTakesTwoCalls) {
  flight_director_on();
  sim().set_token(token::kPitch, 0);
  for (double target : {just_above(3.0), just_below(-3.0)}) {
    sim().set_token(token::kFdPitchCommand, 0);
    ASSERT_EQ(settle(true), 0);
    sim().set_token(token::kFdPitchCommand, target);
    EXPECT_EQ(bar_call(true, 0), std::copysign(3.0, target)) << target;
    EXPECT_EQ(bar_call(true, 1), target);
  }
}

struct AutopilotCase {
  double autopilot_bank, bank;
  double target;
};

// "AUTOPILOT_bank" minus the bank, limited to 30 either way; NaN takes the lower end.
TEST_P(AdiHostileTest, BankBarFollowsHostileAutopilotBanksToTheDefinedTarget) {
  // clang-format off
  const AutopilotCase cases[] = {
      {kNaN, 10, -30},  {kInf, 10, 30},   {-kInf, 10, -30}, {kHuge, 10, 30},
      {-kHuge, 10, -30}, {kInf, kInf, -30}, {-0.0, 0, -0.0}, {kTiny, 0, kTiny},
  };
  // clang-format on
  flight_director_on();
  for (const AutopilotCase& c : cases) {
    sim().publish_f64("AUTOPILOT_bank", c.autopilot_bank);
    sim().set_token(token::kBank, c.bank);
    EXPECT_TRUE(same_float(settle(false), c.target))
        << "autopilot " << c.autopilot_bank << " bank " << c.bank;
  }
  sim().publish_f64("AUTOPILOT_bank", kNaN);
  sim().set_token(token::kFdMode105, 1);
  sim().set_token(token::kFdBankCommand, 5);
  sim().set_token(token::kBank, 10);
  EXPECT_EQ(settle(false), -5) << "a NaN autopilot is not read while the simulator commands";
}

// A bar's position only ever moves by a finite step toward a finite target, so NaN cannot
// enter it: after a run of NaN commands the bars stand at their lower limits and come back to
// real commands at the usual 3 per call.
TEST_P(AdiHostileTest, BarsReturnFromARunOfNaNAtTheUsualRate) {
  flight_director_on();
  sim().set_token(token::kPitch, kNaN);
  sim().set_token(token::kFdPitchCommand, kNaN);
  sim().publish_f64("AUTOPILOT_bank", kNaN);
  sim().set_token(token::kBank, 10);
  EXPECT_EQ(settle(true), -20);
  EXPECT_EQ(settle(false), -30);

  sim().set_token(token::kPitch, 0);
  sim().set_token(token::kFdPitchCommand, 12);
  sim().publish_f64("AUTOPILOT_bank", 25);
  std::vector<double> pitch, bank;
  for (int call = 0; call < 11; ++call) pitch.push_back(bar_call(true, call));
  for (int call = 0; call < 16; ++call) bank.push_back(bar_call(false, call));
  EXPECT_EQ(pitch, (std::vector<double>{-17, -14, -11, -8, -5, -2, 1, 4, 7, 10, 12}));
  EXPECT_EQ(bank, (std::vector<double>{-27, -24, -21, -18, -15, -12, -9, -6, -3, 0, 3, 6, 9, 12, 15,
                                       15}));
}

struct FlagBoundCase {
  const char* what;
  double distance, glideslope, deviation;
  double lamp_level, lamp_614, lamp_615;
  bool localizer_hidden, glideslope_hidden, lamp_hidden;
};

// With power and the plain variant: the localizer and glideslope scales (hidden to uncover
// their pennants) and the lamp.
TEST_P(AdiHostileTest, PennantsAndLampAHairEitherSideOfTheirBounds) {
  const FlagBoundCase cases[] = {
      {"difference a hair below 5", 5, 1, 0, -1, 0, just_below(5.0), false, false, false},
      {"difference a hair above -5", 5, 1, 0, -1, 0, just_above(-5.0), false, false, false},
      {"difference +inf", 5, 1, 0, -1, -kMax, kMax, false, false, true},
      {"difference inf - inf", 5, 1, 0, -1, kInf, kInf, false, false, true},
      {"level a hair below 0", 5, 1, 0, -kTiny, 0, 0, false, false, false},
      {"level a hair above 0", 5, 1, 0, kTiny, 0, 0, false, false, true},
      {"level -inf", 5, 1, 0, -kInf, 0, 0, false, false, false},
      {"distance a hair below 0", -kTiny, 0, 0, -1, 0, 0, true, true, false},
      {"distance -0.0 is not below 0", -0.0, 0, 0, -1, 0, 0, false, true, false},
      {"distance -inf", -kInf, 0, 0, -1, 0, 0, true, true, false},
      {"the smallest signal", -1, kTiny, 0, -1, 0, 0, false, false, false},
      {"the smallest deviation", -1, 0, -kTiny, -1, 0, 0, false, true, false},
      {"NaN signal and deviation are not 0", -1, kNaN, kNaN, -1, 0, 0, false, false, false},
  };
  sim().publish_i32("Electricity", 1);
  for (const FlagBoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    sim().set_token(token::kDistance, c.distance);
    sim().set_token(token::kGlideslopeSignal, c.glideslope);
    sim().set_token(token::kCourseDeviation, c.deviation);
    sim().set_token(token::kLampCondition, c.lamp_level);
    sim().set_token(token::kLampDifferenceA, c.lamp_614);
    sim().set_token(token::kLampDifferenceB, c.lamp_615);
    for (const char* g : kGauges) {
      service(g, kServiceUpdate);
      EXPECT_EQ((element(g, "R.0.0")->image_flags & kHidden) != 0, c.localizer_hidden) << g;
      EXPECT_EQ((element(g, "R.0.1")->image_flags & kHidden) != 0, c.glideslope_hidden) << g;
      EXPECT_EQ((element(g, "R.0")->image_flags & kHidden) != 0, c.lamp_hidden) << g;
    }
  }
}

}  // namespace
