// The HSI at the edges of its arithmetic: the neighbours of every wrap and truncation bound,
// the glideslope position at the lowest value its integer holds, the knobs at the ends of
// 32 and 64 bits, and the held values after a run of NaN.
#include <cmath>
#include <iomanip>

#include "gauges/hsi/hsi_glideslope_step.h"
#include "gauges/hsi/tests/hsi_test_support.h"
#include "module/tokens.h"
#include "tests/robustness/hostile_values.h"
#include "tests/support/module_test.h"

using host::Axis;

namespace {

using namespace hsi_test;
using namespace hostile;

class HsiHostileTest : public ModuleTest {
 protected:
  void power(int32_t electricity) { sim().publish_i32("Electricity", electricity); }

  void hold(double heading, double course, double bug, double deviation) {
    set_hsi_inputs(sim(), heading, course, bug, deviation);
    service("hsi1", kServiceUpdate);
  }

  // The value every copy of the element in both gauges shows; they must all agree.
  double shown(const char* name, Axis axis) {
    const double first = host().update(element("hsi1", path_of(Copy::kPlain, name)), axis);
    for (const char* g : kGauges) {
      for (Copy copy : kCopies) {
        const double value = host().update(element(g, path_of(copy, name)), axis);
        EXPECT_TRUE(same_float(value, first)) << g << " " << copy_name(copy) << " " << name;
      }
    }
    return first;
  }
};
INSTANTIATE_FOR_EACH_BUILD(HsiHostileTest);

struct WrapCase {
  const char* what;
  double heading, course, to_from;
  double card, course_angle, to_from_angle;
};

// One wrap step: a value a hair outside 0 .. 360 comes back in; one more than a turn out
// stays out. A hair below 0 plus 360 rounds to 360 itself.
TEST_P(HsiHostileTest, AnglesAtTheNeighboursOfTheWrapBounds) {
  const double above_360 = just_above(360.0) - 360.0;  // the spacing of doubles at 360
  const WrapCase cases[] = {
      {"course a hair above 360", 0, just_above(360.0), 1, 360, above_360, above_360},
      {"course a hair below 360", 0, just_below(360.0), 1, 360, just_below(360.0),
       just_below(360.0)},
      {"course a hair below 0", 0, -kTiny, 1, 360, 360, 360},
      {"course -0.0", 0, -0.0, 1, 360, -0.0, -0.0},
      {"course a hair below -360", 0, just_below(-360.0), 1, 360, -above_360, -above_360},
      {"course a hair above 720", 0, just_above(720.0), 1, 360, just_above(720.0) - 360.0,
       just_above(720.0) - 360.0},
      {"heading a hair above 360", just_above(360.0), 0, 1, 360 - above_360, -above_360,
       -above_360},
      {"heading a hair below 0", -kTiny, 0, 1, 0, kTiny, kTiny},
      {"heading -0.0", -0.0, 0, 1, 360, 0, 0},
      {"to/from a hair above 0: to", 0, 30, kTiny, 360, 30, 30},
      {"to/from a hair below 0: from", 0, 30, -kTiny, 360, 30, 210},
      {"to/from -0.0: across", 0, 30, -0.0, 360, 30, 120},
      {"to/from +inf: to", 0, 30, kInf, 360, 30, 30},
      {"to/from -inf: from", 0, 30, -kInf, 360, 30, 210},
      // The difference leaves f64's range: infinity, as on f64 hardware, whatever precision
      // or rounding the host entered with (the x87 holds the finite 2 * max until stored).
      {"course max, heading -max", -kMax, kMax, 1, kMax, kInf, kInf},
      {"course -max, heading max", kMax, -kMax, 1, 360 - (kMax - 360), -kInf, -kInf},
  };
  power(1);
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.what);
    hold(c.heading, c.course, 0, 0);
    sim().set_token(token::kToFrom, c.to_from);
    EXPECT_TRUE(same_float(shown("hsi_compass_card", Axis::kValue), c.card));
    EXPECT_TRUE(same_float(shown("hsi_course_pointer", Axis::kValue), c.course_angle));
    EXPECT_TRUE(same_float(shown("hsi_to_from_pointer", Axis::kValue), c.to_from_angle));
  }
}

struct DrumBoundCase {
  double value;
  double ones, tens, hundreds;
};

// Ten times the value, truncated to its low 32 bits: 214748364.8 becomes INT32_MIN, whose
// digits count negative; 2^63 and beyond have no integer and show 000.
TEST_P(HsiHostileTest, DrumsAtTheEndsOfTheirThirtyTwoBitTenths) {
  // clang-format off
  const DrumBoundCase cases[] = {
      {214748364.7, 10 - 0.1 * 47, 10 - 6, 10 - 3},     // 2147483647 tenths
      {214748364.8, 10 + 0.1 * 48, 10 + 6, 10 + 3},     // INT32_MIN tenths
      {-214748364.8, 10 + 0.1 * 48, 10 + 6, 10 + 3},    // INT32_MIN tenths too
      {-214748364.9, 10 - 0.1 * 47, 10 - 6, 10 - 3},    // wraps to INT32_MAX
      {kTwoPow32 / 10 + 12.3, 10 - 0.1 * 23, 10 - 1, 10},  // 2^32 more tenths: 123
      {kTwoPow63 / 10, 10, 10, 10},
      {-kTiny, 10, 10, 10},
      {kMax, 10, 10, 10},  // ten times it is +inf
  };
  // clang-format on
  for (const DrumBoundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << "value " << c.value);
    sim().set_token(token::kDistance, c.value);
    EXPECT_TRUE(same_float(shown("hsi_dme_drum_ones", Axis::kY), c.ones));
    EXPECT_TRUE(same_float(shown("hsi_dme_drum_tens", Axis::kY), c.tens));
    EXPECT_TRUE(same_float(shown("hsi_dme_drum_hundreds", Axis::kY), c.hundreds));
  }
}

struct KnobBoundCase {
  const char* what;
  int x, y;  // a pixel of the course knob's quarter
  double course;
  int32_t sent;
};

constexpr int kDown10X = 40, kUp10X = 62, kDown1X = 40, kUp1X = 62;
constexpr int kTenY = 310, kOneY = 332;

// The single wrap, then the truncation to the low 32 bits of a 64-bit integer.
TEST_P(HsiHostileTest, KnobsAtTheNeighboursOfTheWrapAndTheIntegerBounds) {
  const KnobBoundCase cases[] = {
      {"a hair below 359, up 1", kUp1X, kOneY, just_below(359.0), 359},
      {"a hair below 1, down 1: the wrap rounds to 360", kDown1X, kOneY, just_below(1.0), 360},
      {"-0.0 down 1", kDown1X, kOneY, -0.0, 359},
      {"-0.0 up 1", kUp1X, kOneY, -0.0, 1},
      {"INT32_MAX up 1", kUp1X, kOneY, 2147483647.0, 2147483288},
      {"2^31 + 350 up 10: the low 32 bits", kUp10X, kTenY, kTwoPow31 + 350, INT32_MIN},
      {"-2^31 down 1", kDown1X, kOneY, -kTwoPow31, -2147483289},
      {"-2^31 - 1000 down 10: the low 32 bits", kDown10X, kTenY, -kTwoPow31 - 1000, 2147482998},
      {"a hair below 2^63 up 1", kUp1X, kOneY, just_below(kTwoPow63), -1024},
      {"2^63 up 1: no integer", kUp1X, kOneY, kTwoPow63, 0},
      {"-2^63 down 1: the wrap is lost in rounding", kDown1X, kOneY, -kTwoPow63, 0},
      {"largest double down 10", kDown10X, kTenY, kMax, 0},
  };
  for (const KnobBoundCase& c : cases) {
    sim().set_token(token::kCourse, c.course);
    sim().clear_logs();
    EXPECT_EQ(click(host(), "hsi1", c.x, c.y), 0);
    ASSERT_EQ(sim().events.size(), 1u) << c.what;
    EXPECT_EQ(sim().events[0].value, c.sent) << c.what;
  }
}

struct StepCase {
  const char* what;
  int32_t position;
  double deviation;
  bool tracking;
  int32_t expected;
};

// The rule itself at the bottom of the integer, which the module reaches only after some
// 2^31 / 10 calls toward a deviation far below the scale.
TEST(HsiGlideslopeStep, AFallStopsAtTheLowestPositionAndEverythingElseAsBefore) {
  constexpr int32_t kLowest = INT32_MIN;
  // clang-format off
  const StepCase cases[] = {
      {"ten above the lowest falls onto it", kLowest + 10, -kInf, true, kLowest},
      {"nine above the lowest stops at it", kLowest + 9, -kInf, true, kLowest},
      {"the lowest stays", kLowest, -kHuge, true, kLowest},
      {"the lowest follows a deviation just below it toward zero", kLowest,
       -kTwoPow31 - 0.5, true, kLowest},
      {"ten below the lowest truncates to the low 32 bits, then the cap", kLowest,
       -kTwoPow31 - 10, true, kHsiGlideslopeParked},
      {"NaN climbs from the lowest", kLowest, kNaN, true, kLowest + 10},
      {"no signal climbs from the lowest", kLowest, -kInf, false, kLowest + 10},
      {"+inf climbs to the cap", 145, kInf, true, kHsiGlideslopeParked},
      {"a deviation beyond the cap is followed, then capped", 150, 160, true,
       kHsiGlideslopeParked},
      {"the cap stays without signal", kHsiGlideslopeParked, 0, false, kHsiGlideslopeParked},
      {"-inf falls", 0, -kInf, true, -10},
  };
  // clang-format on
  for (const StepCase& c : cases) {
    EXPECT_EQ(hsi_glideslope_step(c.position, c.deviation, c.tracking), c.expected) << c.what;
  }
}

// NaN in heading, course, bug and deviation for a while: the powered copies are NaN, and the
// card, pointers and bar show NaN; the first powered update with real values replaces every
// copy. Without power the NaN copies are held like any others until power comes back.
TEST_P(HsiHostileTest, HeldValuesRecoverAtTheFirstPoweredUpdateAfterARunOfNaN) {
  power(1);
  for (int frame = 0; frame < 5; ++frame) hold(kNaN, kNaN, kNaN, kNaN);
  EXPECT_TRUE(std::isnan(shown("hsi_compass_card", Axis::kValue)));
  EXPECT_TRUE(std::isnan(shown("hsi_deviation_bar", Axis::kX)));

  power(0);
  hold(30, 75, 120, 6);
  EXPECT_TRUE(std::isnan(shown("hsi_course_pointer", Axis::kValue))) << "held without power";

  power(1);
  hold(30, 75, 120, 6);
  EXPECT_EQ(shown("hsi_compass_card", Axis::kValue), 330);
  EXPECT_EQ(shown("hsi_course_pointer", Axis::kValue), 45);
  EXPECT_EQ(shown("hsi_heading_bug", Axis::kValue), 90);
  EXPECT_EQ(shown("hsi_deviation_bar", Axis::kX), 6 * 0.53);
  sim().set_token(token::kToFrom, 1);
  EXPECT_EQ(shown("hsi_to_from_pointer", Axis::kValue), 45);
}

// The glideslope position is an integer: NaN cannot enter it. A run of NaN deviations parks
// the pointer; real ones bring it back at 10 per call.
TEST_P(HsiHostileTest, GlideslopePointerParksUnderNaNAndReturnsAtTheUsualRate) {
  power(1);
  sim().set_token(token::kGlideslopeSignal, 1);
  sim().set_token(token::kGlideslopeDeviation, kNaN);
  ElementHeader* pointer = element("hsi2", path_of(Copy::kRed, "hsi_glideslope_pointer"));
  double position = 0;
  for (int call = 0; call < 20; ++call) position = host().update(pointer, Axis::kY);
  EXPECT_EQ(position, kHsiGlideslopeParked);
  sim().set_token(token::kGlideslopeDeviation, 100.5);
  std::vector<double> positions;
  for (int call = 0; call < 7; ++call) positions.push_back(host().update(pointer, Axis::kY));
  EXPECT_EQ(positions, (std::vector<double>{140, 130, 120, 110, 100, 100, 100}));
}

}  // namespace
