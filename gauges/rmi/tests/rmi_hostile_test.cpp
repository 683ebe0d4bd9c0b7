// The RMI's displayed angles under hostile targets: a run of NaN and the return to real
// values, and the step and normalisation a hair either side of their bounds.
#include <cmath>
#include <iomanip>

#include "module/tokens.h"
#include "tests/robustness/hostile_values.h"
#include "tests/support/module_test.h"

using host::Axis;

namespace {

using namespace hostile;

class RmiHostileTest : public ModuleTest {
 protected:
  struct Angles {
    double card, pointer_1, pointer_2;
  };

  // One powered update; pointer 1 follows the common bearing, pointer 2 its own, as at load.
  Angles update(double heading, double common, double bearing_2) {
    sim().publish_i32("Electricity", 1);
    sim().set_token(token::kHeading, heading);
    sim().set_token(token::kCommonBearing, common);
    sim().set_token(token::kRmiBearing2, bearing_2);
    service("rmi", kServiceUpdate);
    return {shown("R.2"), shown("R.2.0"), shown("R.2.0.0")};
  }

 private:
  double shown(const char* path) { return host().update(element("rmi", path), Axis::kValue); }
};
INSTANTIATE_FOR_EACH_BUILD(RmiHostileTest);

bool within_a_turn(double angle) { return angle >= 0.0 && angle <= 360.0; }

// Turning by at most 10 degrees either way round.
bool at_most_ten_apart(double from, double to) {
  const double apart = std::fabs(to - from);
  return apart <= 10.0 || std::fabs(apart - 360.0) <= 10.0;
}

// NaN makes every test of the step fail, so each update takes its last branch, 10 degrees
// down, and the normalisation keeps the angle in 0 .. 360: the card and both pointers turn
// back slowly and together, finite all the while. The angles never hold NaN, so the first
// real targets are reached the short way at the usual 10 per update.
TEST_P(RmiHostileTest, ARunOfNaNTurnsAllBackTenPerUpdateAndRealValuesWinTheShortWay) {
  Angles last{0, 0, 0};
  for (int run = 1; run <= 40; ++run) {
    const Angles now = update(kNaN, kNaN, kNaN);
    ASSERT_EQ(now.card, (3600 - 10 * run) % 360) << "NaN update " << run;
    ASSERT_EQ(now.pointer_1, now.card);
    ASSERT_EQ(now.pointer_2, now.card);
    last = now;
  }
  EXPECT_EQ(last.card, 320);

  // Heading 90 puts the card's target at 270 (50 back); the common bearing 200 puts pointer
  // 1 at 110 (150 ahead across 360); bearing 300 puts pointer 2 at 210 (110 back).
  for (int run = 1; run <= 16; ++run) {
    const Angles now = update(90, 200, 300);
    for (auto [before, after] :
         {std::pair{last.card, now.card}, std::pair{last.pointer_1, now.pointer_1},
          std::pair{last.pointer_2, now.pointer_2}}) {
      EXPECT_TRUE(within_a_turn(after) && at_most_ten_apart(before, after))
          << "update " << run << ": " << before << " to " << after;
    }
    last = now;
  }
  EXPECT_EQ(last.card, 270);
  EXPECT_EQ(last.pointer_1, 110);
  EXPECT_EQ(last.pointer_2, 210);
}

struct BoundCase {
  const char* what;
  double heading;
  double card;  // after one powered update from 0
};

// The card's target is 360 - heading, so from 0 the heading sets the difference. Each
// heading below makes that difference exact.
TEST_P(RmiHostileTest, TheStepAndTheNormalisationAHairEitherSideOfTheirBounds) {
  const BoundCase cases[] = {
      {"a hair above half a turn goes the other way", just_below(180.0), 350},
      {"a hair below minus half a turn goes the other way", just_above(540.0), 10},
      {"a hair below 10 is reached in one step", just_above(350.0), 360 - just_above(350.0)},
      {"a hair above -10 is reached, then normalised", just_below(370.0),
       360 - just_below(370.0) + 360},
      {"a hair below 0 normalises to a hair below 360", just_above(360.0), just_below(360.0)},
  };
  for (const BoundCase& c : cases) {
    reload_module();
    const Angles after = update(c.heading, 0, 0);
    EXPECT_TRUE(same_float(after.card, c.card))
        << std::setprecision(17) << c.what << ": " << after.card << ", expected " << c.card;
  }
}

}  // namespace
