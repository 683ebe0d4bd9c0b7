// The ADI update callbacks through element paths of both gauges, as the host calls them:
// limits, offsets, the speed difference and the rate-limited flight-director bars.
#include <cmath>
#include <limits>

#include "module/tokens.h"
#include "tests/support/module_test.h"

using host::Axis;
using host::update_callback;

namespace {

// Each test feeds tokens and published values to a simulated host, updates elements by their path
// and compares the returned number exactly. The limits, the offset and the speed difference follow
// from the present inputs, so their cases can run in any order. The bars carry state: each kind
// has one position, shared by its three elements in both gauges, that moves from call to call and
// stands at 0 when a test begins. AdiBarTest therefore walks through the elements in turn, and its
// cases depend on where the previous one left the bar.
class AdiCallbackTest : public ModuleTest {
 protected:
  // The element at each path in both gauges, adi1's first.
  std::vector<ElementHeader*> in_both_gauges(std::initializer_list<const char*> paths) {
    std::vector<ElementHeader*> elements;
    for (const char* name : {"adi1", "adi2"}) {
      for (const char* path : paths) elements.push_back(element(name, path));
    }
    return elements;
  }
};
INSTANTIATE_FOR_EACH_BUILD(AdiCallbackTest);

// NaN compares false with every number, so the NaN rows pin down what a callback returns when none
// of its range or equality checks hold.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct ClampCase {
  double input;
  double expected;
};

// Inside the range the input must come back unchanged, so 34.9 stays 34.9 while 35.0001 becomes
// exactly 35. All six ball elements run the same table.
TEST_P(AdiCallbackTest, BallPitchIsLimitedToThirtyFiveDegreesEitherWay) {
  // clang-format off
  const ClampCase cases[] = {
      {40.0, 35.0},   {35.0, 35.0},   {35.0001, 35.0}, {34.9, 34.9}, {0.0, 0.0},
      {-35.0, -35.0}, {-35.1, -35.0}, {-90.0, -35.0},  {kInf, 35.0}, {-kInf, -35.0},
      {kNaN, -35.0},  // fails both comparisons, so it takes the last branch
  };
  // clang-format on
  for (ElementHeader* ball : in_both_gauges({"R.3", "R.4", "R.5"})) {
    for (const ClampCase& c : cases) {
      sim().set_token(token::kPitch, c.input);
      // Clearing the logs before each update makes the check below speak for this one call: the
      // callback works from the element's own variable and neither refreshes a token nor links a
      // name.
      sim().clear_logs();
      EXPECT_EQ(host().update(ball, Axis::kY), c.expected) << "pitch " << c.input;
      EXPECT_TRUE(sim().refreshed_tokens.empty() && sim().linked_names.empty());
    }
  }
}

TEST_P(AdiCallbackTest, BankPointerIsLimitedToNinetyDegreesWhileTheBallTurnsFreely) {
  // clang-format off
  const ClampCase cases[] = {
      {120.0, 90.0},  {90.0, 90.0},   {90.01, 90.0},   {89.99, 89.99}, {-45.5, -45.5},
      {-90.0, -90.0}, {-90.01, -90.0}, {-120.0, -90.0}, {kNaN, -90.0},
  };
  // clang-format on
  for (ElementHeader* pointer : in_both_gauges({"R.3.0", "R.4.0", "R.5.0"})) {
    for (const ClampCase& c : cases) {
      sim().set_token(token::kBank, c.input);
      sim().clear_logs();
      EXPECT_EQ(host().update(pointer, Axis::kValue), c.expected) << "bank " << c.input;
      EXPECT_TRUE(sim().refreshed_tokens.empty() && sim().linked_names.empty());
    }
  }
  // The second half of the test name: the balls have no rotation callback at all, so the limit of
  // 90 on their child pointers cannot affect how far they turn.
  for (ElementHeader* ball : in_both_gauges({"R.3", "R.4", "R.5"})) {
    EXPECT_EQ(update_callback(ball, Axis::kRotation), nullptr) << "the ball turns by token 80";
  }
}

struct GlideslopeCase {
  double signal;     // token 44, module-level
  double deviation;  // token 41, the pointer's own variable
  double expected;
};

// With a signal the result is the deviation plus 140, so -120 gives 20 and 120 gives 260, with no
// limit applied. Without one the result is 0 whatever the deviation, as in the row with 50.
TEST_P(AdiCallbackTest, GlideslopePointerIsOffsetByOneFortyOrParkedWithoutSignal) {
  // clang-format off
  const GlideslopeCase cases[] = {
      {-1.0, 5.5, 145.5},   // any signal but 0.0 counts
      {1.0, 0.0, 140.0},    {1.0, -120.0, 20.0}, {1.0, 120.0, 260.0},
      {0.5, -200.0, -60.0},  // beyond the range: returned as computed
      {kNaN, 1.0, 141.0},    // NaN is not 0.0
      {0.0, 5.5, 0.0},      {0.0, 0.0, 0.0},     {-0.0, 50.0, 0.0},
  };
  // clang-format on
  for (ElementHeader* pointer : in_both_gauges({"R.0.1.0", "R.1.1.0", "R.2.1.0"})) {
    for (const GlideslopeCase& c : cases) {
      sim().set_token(token::kGlideslopeSignal, c.signal);
      sim().set_token(token::kGlideslopeDeviation, c.deviation);
      sim().clear_logs();
      EXPECT_EQ(host().update(pointer, Axis::kY), c.expected)
          << "signal " << c.signal << " deviation " << c.deviation;
      // The signal is refreshed exactly once per call, in the parked rows too. The deviation is
      // missing from the list because it is the pointer's own variable, not one the callback
      // refreshes itself.
      EXPECT_EQ(sim().refreshed_tokens, std::vector<uint32_t>{44});
      EXPECT_TRUE(sim().linked_names.empty());
    }
  }
}

struct SpeedCase {
  double speed;      // token 61, the pointer's own variable
  double reference;  // token 116, module-level
  double expected;
};

// The speed is truncated, the reference subtracted, the difference truncated again, then negated
// and limited. For 239.5 against 250 that is 239, then -11, shown as 11; truncating only once
// would turn -10.5 into 10. A NaN speed counts as 0, so the difference is -250 and the pointer
// stops at 20.
TEST_P(AdiCallbackTest, SpeedPointerShowsTheTwiceTruncatedDifferenceLimitedToTwenty) {
  // clang-format off
  const SpeedCase cases[] = {
      {250.9, 250.0, 0.0},   {260.9, 250.0, -10.0}, {239.5, 250.0, 11.0}, {300.0, 250.0, -20.0},
      {250.7, 250.2, 0.0},   // 250 - 250.2 = -0.2 truncates to 0
      {-0.5, 0.7, 0.0},      // truncate(-0.5) = 0, 0 - 0.7 truncates to 0
      {251.0, 250.5, 0.0},   {249.0, 250.5, 1.0},   {270.0, 250.0, -20.0}, {270.9, 250.0, -20.0},
      {271.0, 250.0, -20.0}, {230.0, 250.0, 20.0},  {229.9, 250.0, 20.0},  {229.0, 250.0, 20.0},
      {250.0, 229.5, -20.0},  // 20.5 truncates to 20: exactly at the limit
      {250.0, 228.9, -20.0},
      {4294967296.0 + 260.0, 250.0, -10.0},  // only the low 32 bits of the speed count
      {kNaN, 250.0, 20.0},   // no integer for NaN: it counts as 0
      {1e300, 250.0, 20.0},  // nor for a value beyond 64 bits
      {250.0, kNaN, 0.0},
  };
  // clang-format on
  for (ElementHeader* pointer : in_both_gauges({"R.0.2.0", "R.1.2.0", "R.2.2.0"})) {
    for (const SpeedCase& c : cases) {
      sim().set_token(token::kSpeed, c.speed);
      sim().set_token(token::kReferenceSpeed, c.reference);
      sim().clear_logs();
      EXPECT_EQ(host().update(pointer, Axis::kY), c.expected)
          << "speed " << c.speed << " reference " << c.reference;
      EXPECT_EQ(sim().refreshed_tokens, std::vector<uint32_t>{116});
      EXPECT_TRUE(sim().linked_names.empty());
    }
  }
}

// Values are written straight into the element's embedded variable and the callback is called
// directly, so one that read a token or another element in place of its argument would miss the
// expected result.
TEST_P(AdiCallbackTest, EachCallbackReadsTheVariableOfTheElementItIsGiven) {
  struct DirectCase {
    const char* path;
    Axis axis;
    double own_value;
    double expected;
  };
  // clang-format off
  const DirectCase cases[] = {
      {"R.4", Axis::kY, 10.0, 10.0},        {"R.5.0", Axis::kValue, 45.0, 45.0},
      {"R.1.1.0", Axis::kY, 5.0, 145.0},    {"R.2.2.0", Axis::kY, 260.0, -10.0},
      {"R.4.0.0.0", Axis::kY, 2.0, 2.0},    {"R.5.0.0", Axis::kX, -2.0, -2.0},
  };
  // clang-format on
  sim().publish_i32("FlightDirector", 1);
  // Both names must be nonzero or the bars would head for their parked places: the pitch bar's
  // first call would give 3 instead of 2, and the bank bar's -3 instead of -2.
  sim().publish_i32("Electricity", 1);
  sim().set_token(token::kGlideslopeSignal, 1.0);
  sim().set_token(token::kReferenceSpeed, 250.0);
  sim().set_token(token::kFdMode106, 1.0);  // the bank bar follows its own variable
  // The own value of a bar is its command, and the attitude is left unset here. Commands of 2 and
  // -2 lie within one step of the starting position 0, so a single call reaches them.
  for (const DirectCase& c : cases) {
    ElementHeader* e = element("adi2", c.path);
    host::embedded_variable(e, c.axis)->value = c.own_value;  // no token carries these values
    EXPECT_EQ(host().call_update(update_callback(e, c.axis), e), c.expected) << c.path;
  }
}

// The flight-director bars of both gauges, updated one element after another as a host would.
enum class Bar { kPitch, kBank };

class AdiBarTest : public ModuleTest {
 protected:
  // Entries 0 to 2 belong to adi1 and 3 to 5 to adi2, so six calls in a row touch each element of
  // one kind once.
  std::vector<ElementHeader*> bars(Bar bar) {
    static const char* const kPitchBars[] = {"R.3.0.0.0", "R.4.0.0.0", "R.5.0.0.0"};
    static const char* const kBankBars[] = {"R.3.0.0", "R.4.0.0", "R.5.0.0"};
    std::vector<ElementHeader*> elements;
    for (const char* name : {"adi1", "adi2"}) {
      // The two path arrays must keep the same length. With different lengths the conditional
      // would yield a plain pointer, which a range-based for cannot iterate.
      for (const char* path : bar == Bar::kPitch ? kPitchBars : kBankBars) {
        elements.push_back(element(name, path));
      }
    }
    return elements;
  }

  // Sets the command and the attitude so that their difference is `difference`.
  void command(Bar bar, double difference, double attitude = 2.0) {
    // The default attitude of 2 is deliberately not 0: for a difference of 15 the command is 17,
    // so a bar that ignored the attitude would settle in the wrong place. A NaN difference makes
    // the command itself NaN.
    sim().set_token(bar == Bar::kPitch ? token::kFdPitchCommand : token::kFdBankCommand,
                    attitude + difference);
    sim().set_token(bar == Bar::kPitch ? token::kPitch : token::kBank, attitude);
  }

  // One update of each bar element after the other, `calls` in all; the values returned.
  std::vector<double> run(Bar bar, int calls) {
    const auto elements = bars(bar);
    std::vector<double> values;
    for (int i = 0; i < calls; ++i) {
      // The index runs on across calls of run, so a sequence of steps passes from one gauge to the
      // other. The values form one smooth series only because the elements share a position.
      ElementHeader* e = elements[next_++ % elements.size()];
      values.push_back(host().update(e, bar == Bar::kPitch ? Axis::kY : Axis::kX));
    }
    return values;
  }

  // Runs until the bar must have settled, checking no call moves it more than 3.
  double settle(Bar bar, double from) {
    // `from` must be the bar's actual position, since the first value is checked against it as
    // well. The longest trip is the bank bar's from 30 to -60, which takes 30 calls of 3, so 40
    // leave some to spare. A NaN value fails the check too, as it is not <= 3.
    double last = from;
    for (double value : run(bar, 40)) {
      EXPECT_LE(std::fabs(value - last), 3.0) << "from " << last << " to " << value;
      last = value;
    }
    return last;
  }

  void flight_director(int32_t flight_director, int32_t electricity) {
    sim().publish_i32("FlightDirector", flight_director);
    sim().publish_i32("Electricity", electricity);
  }

 private:
  // Shared by both kinds of bar: after four pitch calls the next bank call goes to entry 4, an
  // element of adi2.
  size_t next_ = 0;
};
INSTANTIATE_FOR_EACH_BUILD(AdiBarTest);

// Switching off does not make the bar jump. It travels from 15 at the same 3 per call, and the
// last step is cut from 3 to 2 so that it lands on 50 exactly. That parked place lies outside the
// limit of 20, which applies to the command difference alone.
TEST_P(AdiBarTest, PitchBarStepsThreePerCallAcrossEveryBarElementAndParksAtFifty) {
  flight_director(1, 1);
  command(Bar::kPitch, 15.0);
  EXPECT_EQ(run(Bar::kPitch, 6), (std::vector<double>{3, 6, 9, 12, 15, 15}));
  flight_director(0, 1);
  EXPECT_EQ(run(Bar::kPitch, 14),
            (std::vector<double>{18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 50, 50, 50}));
}

// Each phase starts where the one before ended. The autopilot target is 25 - 10 = 15; after the
// switch 15 steps lead from 15 to -30, and 10 more from -30 to -60. The extra calls in each run
// show that the bar then holds.
TEST_P(AdiBarTest, BankBarFollowsTheAutopilotThenTheSimulatorAndParksAtMinusSixty) {
  flight_director(1, 1);
  sim().publish_f64("AUTOPILOT_bank", 25.0);
  sim().set_token(token::kBank, 10.0);
  sim().set_token(token::kFdBankCommand, -40.0);
  EXPECT_EQ(run(Bar::kBank, 6), (std::vector<double>{3, 6, 9, 12, 15, 15}));
  sim().set_token(token::kFdMode105, 1.0);  // the simulator commands: -40 - 10 is limited to -30
  EXPECT_EQ(run(Bar::kBank, 17), (std::vector<double>{12, 9, 6, 3, 0, -3, -6, -9, -12, -15, -18,
                                                      -21, -24, -27, -30, -30, -30}));
  flight_director(1, 0);
  EXPECT_EQ(run(Bar::kBank, 12),
            (std::vector<double>{-33, -36, -39, -42, -45, -48, -51, -54, -57, -60, -60, -60}));
}

struct BarTargetCase {
  Bar bar;
  int32_t flight_director;
  int32_t electricity;
  double difference;  // command minus attitude
  double target;
};

// Any nonzero value of the two switches counts as on, negative ones included, while a single 0
// parks the bar. A NaN difference ends at the lower limit, -20 or -30, instead of leaving the bar
// where it was.
TEST_P(AdiBarTest, BarsAimAtTheLimitedDifferenceOrParkWhenOff) {
  using enum Bar;
  // clang-format off
  const BarTargetCase cases[] = {
      {kPitch, 1, 1, 15.0, 15.0},   {kPitch, 1, 1, 20.0, 20.0},   {kPitch, 1, 1, 20.5, 20.0},
      {kPitch, 1, 1, 100.0, 20.0},  {kPitch, 1, 1, -20.0, -20.0}, {kPitch, 1, 1, -20.5, -20.0},
      {kPitch, 1, 1, -100.0, -20.0}, {kPitch, 0, 1, 5.0, 50.0},   {kPitch, 1, 0, 5.0, 50.0},
      {kPitch, -1, 2, 5.0, 5.0},    {kPitch, 1, 1, kNaN, -20.0},  {kPitch, 7, -3, -7.5, -7.5},
      {kBank, 1, 1, 25.0, 25.0},    {kBank, 1, 1, 30.0, 30.0},    {kBank, 1, 1, 30.5, 30.0},
      {kBank, 1, 1, 100.0, 30.0},   {kBank, 1, 1, -30.0, -30.0},  {kBank, 1, 1, -30.5, -30.0},
      {kBank, 1, 1, -100.0, -30.0}, {kBank, 0, 1, 5.0, -60.0},    {kBank, 1, 0, 5.0, -60.0},
      {kBank, -1, 2, 5.0, 5.0},     {kBank, 1, 1, kNaN, -30.0},   {kBank, 0, 0, 5.0, -60.0},
  };
  // clang-format on
  sim().set_token(token::kFdMode111, 1.0);  // the bank bar follows token 794
  // Kept per bar and carried from case to case, because settle needs the true starting point: the
  // first bank case starts from 0 although the pitch bar was left at -7.5.
  double position[2] = {0.0, 0.0};          // pitch, bank
  for (const BarTargetCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.bar == kPitch ? "pitch" : "bank") << " bar, FD " << c.flight_director
                 << " power " << c.electricity << " difference " << c.difference);
    double& bar_position = position[c.bar == kPitch ? 0 : 1];
    flight_director(c.flight_director, c.electricity);
    command(c.bar, c.difference);
    bar_position = settle(c.bar, bar_position);
    EXPECT_EQ(bar_position, c.target);
  }
}

struct StepCase {
  double difference;
  // One value per call, so the length of the list also sets how many calls are made.
  std::vector<double> values;
};

TEST_P(AdiBarTest, ATargetWithinThreeIsReachedInOneCall) {
  // clang-format off
  const StepCase cases[] = {
      {3.0, {3.0}},          {6.5, {6.0, 6.5}},    {3.5, {3.5}},  {0.0, {0.5, 0.0}},
      {-3.0, {-3.0}},        {-3.5, {-3.5}},       {-7.0, {-6.5, -7.0}},
  };
  // clang-format on
  flight_director(1, 1);
  // Any nonzero mode hands the bank bar to token 794, which command() sets; a negative one serves
  // as well.
  sim().set_token(token::kFdMode106, -2.0);
  for (Bar bar : {Bar::kPitch, Bar::kBank}) {
    for (const StepCase& c : cases) {
      command(bar, c.difference, -1.25);
      EXPECT_EQ(run(bar, static_cast<int>(c.values.size())), c.values)
          << (bar == Bar::kPitch ? "pitch" : "bank") << " to " << c.difference;
    }
  }
}

// The bank bar starts from 0 although the pitch bar already stands at 12, and the last pitch call
// finds 12 again although the bank bar has moved to -6.
TEST_P(AdiBarTest, TheTwoBarsKeepSeparatePositions) {
  flight_director(1, 1);
  sim().set_token(token::kFdMode106, 1.0);
  command(Bar::kPitch, 12.0);
  command(Bar::kBank, -6.0);
  EXPECT_EQ(run(Bar::kPitch, 4), (std::vector<double>{3, 6, 9, 12}));
  EXPECT_EQ(run(Bar::kBank, 2), (std::vector<double>{-3, -6})) << "untouched by the pitch bar";
  EXPECT_EQ(run(Bar::kPitch, 1), (std::vector<double>{12}));
}

struct CommandSourceCase {
  double mode_106, mode_105, mode_111;
  double expected_target;
};

// The two sources give different targets, 25 - 10 = 15 and 5 - 10 = -5, so the resting place tells
// which one was used. The final row returns to all zeros to show that the choice is made afresh
// and does not stick.
TEST_P(AdiBarTest, BankCommandComesFromTheAutopilotOnlyWhileAllThreeModesAreZero) {
  // clang-format off
  const CommandSourceCase cases[] = {
      {0.0, 0.0, 0.0, 15.0},   // "AUTOPILOT_bank" 25 minus bank 10
      {1.0, 0.0, 0.0, -5.0},   // token 794 (5) minus bank 10
      {0.0, 1.0, 0.0, -5.0},  {0.0, 0.0, 1.0, -5.0},  {0.0, 0.0, -0.5, -5.0},
      {-0.0, 0.0, 0.0, 15.0},  // -0.0 equals 0.0
      {kNaN, 0.0, 0.0, -5.0},  // NaN is not 0.0
      {0.0, 0.0, 0.0, 15.0},
  };
  // clang-format on
  flight_director(1, 1);
  sim().publish_f64("AUTOPILOT_bank", 25.0);
  sim().set_token(token::kBank, 10.0);
  sim().set_token(token::kFdBankCommand, 5.0);
  double position = 0.0;
  for (const CommandSourceCase& c : cases) {
    sim().set_token(token::kFdMode106, c.mode_106);
    sim().set_token(token::kFdMode105, c.mode_105);
    sim().set_token(token::kFdMode111, c.mode_111);
    position = settle(Bar::kBank, position);
    EXPECT_EQ(position, c.expected_target)
        << "modes " << c.mode_106 << " " << c.mode_105 << " " << c.mode_111;
  }
  // The modes are still all zero here, so the target is 0 - 10 = -10. Treating 0 as not published
  // would fall back to token 794 and give -5.
  sim().publish_f64("AUTOPILOT_bank", 0.0);
  EXPECT_EQ(settle(Bar::kBank, position), -10.0) << "a published 0.0 is still the command";
}

// No mode is set, which would normally select the autopilot, but with no published value the
// target is 5 - 10 = -5.
TEST_P(AdiBarTest, UnpublishedAutopilotBankLeavesTheBarOnTokenSevenNinetyFour) {
  flight_director(1, 1);
  sim().set_token(token::kBank, 10.0);
  sim().set_token(token::kFdBankCommand, 5.0);
  EXPECT_EQ(settle(Bar::kBank, 0.0), -5.0);
}

// A name that was never published acts like a 0, even though the other switch is on and a command
// of 5 is waiting.
TEST_P(AdiBarTest, UnpublishedFlightDirectorOrPowerParksTheBars) {
  sim().publish_i32("Electricity", 1);
  command(Bar::kPitch, 5.0);
  command(Bar::kBank, 5.0);
  EXPECT_EQ(settle(Bar::kPitch, 0.0), 50.0) << "no \"FlightDirector\"";
  EXPECT_EQ(settle(Bar::kBank, 0.0), -60.0) << "no \"FlightDirector\"";
}

TEST_P(AdiBarTest, UnpublishedPowerParksTheBars) {
  sim().publish_i32("FlightDirector", 1);
  command(Bar::kPitch, 5.0);
  command(Bar::kBank, 5.0);
  EXPECT_EQ(settle(Bar::kPitch, 0.0), 50.0) << "no \"Electricity\"";
  EXPECT_EQ(settle(Bar::kBank, 0.0), -60.0) << "no \"Electricity\"";
}

// The exact lists fix both the order and the number of accesses per call. The bars' own commands
// do not appear among the refreshed tokens.
TEST_P(AdiBarTest, EachCallLinksAndRefreshesInTheSameOrder) {
  flight_director(1, 1);
  for (ElementHeader* e : bars(Bar::kPitch)) {
    sim().clear_logs();
    host().update(e, Axis::kY);
    EXPECT_EQ(sim().linked_names, (std::vector<std::string>{"FlightDirector", "Electricity"}));
    EXPECT_EQ(sim().refreshed_tokens, std::vector<uint32_t>{78});
  }
  for (ElementHeader* e : bars(Bar::kBank)) {
    sim().clear_logs();
    host().update(e, Axis::kX);
    EXPECT_EQ(sim().linked_names,
              (std::vector<std::string>{"FlightDirector", "Electricity", "AUTOPILOT_bank"}));
    EXPECT_EQ(sim().refreshed_tokens, (std::vector<uint32_t>{80, 106, 105, 111}));
  }
  // Being off must not cut the call short: the attitude and mode tokens are still refreshed, in
  // the same order, before the bar moves towards its parked place.
  flight_director(0, 0);
  sim().clear_logs();
  host().update(bars(Bar::kBank)[0], Axis::kX);
  EXPECT_EQ(sim().refreshed_tokens, (std::vector<uint32_t>{80, 106, 105, 111}))
      << "a parked bar refreshes as well";
}

}  // namespace
