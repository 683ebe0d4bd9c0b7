// The turn needle's limit at the neighbours of full deflection and at the largest doubles.
#include <iomanip>

#include "module/tokens.h"
#include "tests/robustness/hostile_values.h"
#include "tests/support/module_test.h"

using host::Axis;

namespace {

using namespace hostile;

class CoordHostileTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(CoordHostileTest);

struct TurnCase {
  double turn;
  double expected;
};

TEST_P(CoordHostileTest, TurnNeedleLimitAtTheNeighboursOfFullDeflection) {
  // clang-format off
  const TurnCase cases[] = {
      {just_above(900.0), 900},   {just_below(900.0), just_below(900.0)},
      {just_below(-900.0), -900}, {just_above(-900.0), just_above(-900.0)},
      {kMax, 900},                {-kMax, -900},
      {-kTiny, -kTiny},           {-0.0, -0.0},
  };
  // clang-format on
  sim().publish_i32("Electricity", 1);
  service("adi1", kServiceUpdate);  // the needle reads the power record others link
  for (const TurnCase& c : cases) {
    sim().set_token(token::kTurnRate, c.turn);
    for (const char* gauge_name : {"coord1", "coord2"}) {
      for (const char* path : {"R.0.0", "R.1.0", "R.2"}) {
        EXPECT_TRUE(same_float(host().update(element(gauge_name, path), Axis::kValue), c.expected))
            << std::setprecision(17) << gauge_name << " " << path << " turn " << c.turn;
      }
    }
  }
}

}  // namespace
