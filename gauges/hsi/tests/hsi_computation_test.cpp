// The HSI's update callbacks, called through the elements of both gauges as the host does:
// the pointers computed from the held values, the glideslope chase and the drum counters.
#include <cmath>
#include <limits>

#include "gauges/hsi/tests/hsi_test_support.h"
#include "module/tokens.h"
#include "tests/support/module_test.h"

using host::Axis;

namespace {

using namespace hsi_test;

// The ones drum computes 10 - 0.1 x r in doubles: decimal tenths are not exact.
constexpr double kRounding = 1e-12;

// The tests publish simulator values, run a service callback so that the held values take them in,
// then read elements through the host. Leaving out the service step leaves the pointers at
// whatever was held before, while the drums and the glideslope pointer need no such step.
class HsiComputationTest : public ModuleTest {
 protected:
  // Publishing alone holds nothing: the service and update callbacks read the power for themselves
  // when they run. Non-zero counts as power, negative numbers included, as the cases with -1 and 2
  // rely on.
  void power(int32_t electricity) { sim().publish_i32("Electricity", electricity); }

  // These inputs reach the pointers only through a service update made with power on, so a caller
  // must follow this with service() before reading an element.
  void set_simulator(double heading, double course, double bug, double deviation) {
    hsi_test::set_hsi_inputs(sim(), heading, course, bug, deviation);
  }

  // The value one element shows, after the host has filled its variables.
  double shown(const char* gauge_name, Copy copy, const char* name, Axis axis) {
    // Each call runs the element's update callback once. For the glideslope pointer that also
    // moves it by a step, so there even a read whose result is dropped counts.
    return host().update(element(gauge_name, path_of(copy, name)), axis);
  }

  // The value every copy of the element in both gauges shows; they must agree, since the
  // callbacks and the values they read are shared. Only for callbacks that keep no state.
  double shown_everywhere(const char* name, Axis axis) {
    // The first element is read here and again inside the loops, so a callback that steps on each
    // call would disagree with itself.
    const double first = shown("hsi1", Copy::kPlain, name, axis);
    for (const char* g : kGauges) {
      for (Copy copy : kCopies) {
        const double value = shown(g, copy, name, axis);
        // NaN never equals itself, so two NaN results would fail EXPECT_EQ although the copies
        // agree; that pair is let through.
        if (!(std::isnan(first) && std::isnan(value))) {
          EXPECT_EQ(value, first) << g << " " << copy_name(copy) << " " << name;
        }
      }
    }
    return first;
  }
};
// TEST_P bodies run only for parameters that are instantiated, so the tests below depend on this
// line.
INSTANTIATE_FOR_EACH_BUILD(HsiComputationTest);

// The wrap adds or subtracts 360 at most once and leaves exactly 360 alone. Heading 0 with 721
// gives 361, not 1; heading 90 with -300 gives -390 and then -30; heading 0 with 360 stays 360.
struct RelativeCase {
  double heading;
  double other;  // course or heading bug
  double expected;
};

// wrap(other - heading), one step only.
const RelativeCase kRelativeCases[] = {
    {350, 10, 20},        {10, 350, 340}, {0, 0, 0},       {0, 360, 360},   {360, 0, 0},
    {0, 721, 361},        {0, -400, -40}, {180, 540, 360}, {45.5, 45.5, 0}, {90, -300, -30},
    {270.25, 90, 179.75},
};

// The bar's rotation and the course pointer share one callback, hence one expected value for both.
// The tree's scale of -1 on the bar's turn does not enter the value compared here.
TEST_P(HsiComputationTest, CoursePointerAndBarTurnByTheCourseRelativeToTheHeading) {
  power(1);
  for (const RelativeCase& c : kRelativeCases) {
    set_simulator(c.heading, c.other, 0, 0);
    // Moves the row's inputs into the held values; without it each row would be checked against
    // the values of an earlier one.
    service("hsi1", kServiceUpdate);
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " course " << c.other);
    EXPECT_EQ(shown_everywhere("hsi_course_pointer", Axis::kValue), c.expected);
    EXPECT_EQ(shown_everywhere("hsi_deviation_bar", Axis::kRotation), c.expected);
  }
}

TEST_P(HsiComputationTest, HeadingBugTurnsByTheBugRelativeToTheHeading) {
  power(1);
  for (const RelativeCase& c : kRelativeCases) {
    set_simulator(c.heading, 0, c.other, 0);
    // Fed through the second gauge this time, yet read on both, because the held values are
    // shared.
    service("hsi2", kServiceUpdate);
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " bug " << c.other);
    EXPECT_EQ(shown_everywhere("hsi_heading_bug", Axis::kValue), c.expected);
  }
}

struct CardCase {
  double heading;
  double expected;  // 360 - wrap(heading)
};

// The heading is wrapped once before the subtraction, so the result can leave 0 to 360: 721 wraps
// to 361 and gives -1, -400 wraps to -40 and gives 400. Heading 0 gives 360 and heading 360 gives
// 0.
TEST_P(HsiComputationTest, CardTurnsByThreeSixtyMinusTheWrappedHeading) {
  const CardCase cases[] = {{0, 360},   {90, 270}, {360, 0},  {359.5, 0.5},
                            {400, 320}, {-30, 30}, {721, -1}, {-400, 400}};
  power(1);
  for (const CardCase& c : cases) {
    set_simulator(c.heading, 0, 0, 0);
    service("hsi1", kServiceUpdate);
    EXPECT_EQ(shown_everywhere("hsi_compass_card", Axis::kValue), c.expected) << c.heading;
  }
}

// The bar's callback returns the held value untouched, so the factor is already applied when the
// value is held: 10 is held as 5.3. The comparison allows for rounding, as 0.53 has no exact
// binary form.
TEST_P(HsiComputationTest, DeviationBarIsTheDeviationTimesPointFiveThree) {
  const std::pair<double, double> cases[] = {{0, 0}, {10, 5.3}, {-2.5, -1.325}, {100, 53}};
  power(1);
  for (const auto& [deviation, expected] : cases) {
    set_simulator(0, 0, 0, deviation);
    service("hsi1", kServiceUpdate);
    EXPECT_DOUBLE_EQ(shown_everywhere("hsi_deviation_bar", Axis::kX), expected) << deviation;
  }
}

struct ToFromCase {
  double heading;
  double course;
  double to_from;       // token 853
  int32_t electricity;  // when the pointer is updated; the values were held with power
  double expected;
};

// The offset is added before the single wrap: course 300 with a from signal gives 300 + 180 = 480,
// then 120. Loss of power outranks the sign of the signal, so course 30 with -1 and no power gives
// 30 + 90 = 120, not 210.
TEST_P(HsiComputationTest, ToFromPointerLiesAheadBehindOrAcrossTheCourseLine) {
  const ToFromCase cases[] = {
      {0, 30, 1, 1, 30},   {0, 30, 0, 1, 120},    {0, 30, -1, 1, 210},     {0, 30, 1, 0, 120},
      {0, 30, -1, 0, 120}, {0, 30, 0.001, 1, 30}, {0, 30, -0.001, 1, 210}, {0, 300, -1, 1, 120},
      {0, 300, 0, 1, 30},  {0, -200, 1, 1, 160},  {10, 350, 5, -1, 340},   {0, 300, -1, 2, 120},
      {0, 360, 0, 1, 90},  {0, 360, 1, 1, 360},
  };
  for (const ToFromCase& c : cases) {
    power(1);
    set_simulator(c.heading, c.course, 0, 0);
    service("hsi1", kServiceUpdate);
    // Power and the to/from token change only after the service update. The callback reads both at
    // the moment it runs, unlike course and heading, which stay as held.
    power(c.electricity);
    sim().set_token(token::kToFrom, c.to_from);
    SCOPED_TRACE(testing::Message() << "course " << c.course << " heading " << c.heading
                                    << " to/from " << c.to_from << " power " << c.electricity);
    EXPECT_EQ(shown_everywhere("hsi_to_from_pointer", Axis::kValue), c.expected);
  }
  sim().clear_logs();
  // The result is dropped; the call is made for its log. One refreshed token shows that course and
  // heading come from the held values and not from the simulator.
  shown("hsi2", Copy::kRed, "hsi_to_from_pointer", Axis::kValue);
  EXPECT_EQ(sim().refreshed_tokens, std::vector<uint32_t>{token::kToFrom});
  EXPECT_EQ(sim().linked_names, std::vector<std::string>{"Electricity"});
}

// No service update runs here, so the held values are still zero and the published ones must not
// show. A card that read the heading directly would stand at 360 - 123 = 237 instead of 360.
TEST_P(HsiComputationTest, UntilTheFirstPoweredUpdateEverythingStandsAtItsZeroPlace) {
  power(1);
  set_simulator(123, 45, 67, 8);
  sim().set_token(token::kToFrom, 1);
  EXPECT_EQ(shown_everywhere("hsi_compass_card", Axis::kValue), 360.0) << "north up";
  EXPECT_EQ(shown_everywhere("hsi_course_pointer", Axis::kValue), 0.0);
  EXPECT_EQ(shown_everywhere("hsi_heading_bug", Axis::kValue), 0.0);
  EXPECT_EQ(shown_everywhere("hsi_deviation_bar", Axis::kX), 0.0);
  EXPECT_EQ(shown_everywhere("hsi_deviation_bar", Axis::kRotation), 0.0);
  EXPECT_EQ(shown_everywhere("hsi_to_from_pointer", Axis::kValue), 0.0);
  sim().set_token(token::kToFrom, 0);
  EXPECT_EQ(shown_everywhere("hsi_to_from_pointer", Axis::kValue), 90.0) << "across the line";
}

// One step of the chase: the signal and power as they stand, the element's own deviation,
// and the positions the pointer takes on successive calls.
struct ChaseSegment {
  // Zero of either sign means no signal, which sends the pointer climbing toward 150 whatever the
  // deviation is.
  double signal;
  int32_t electricity;
  double deviation;
  // One entry per call. The position carries over from one segment to the next, so inserting or
  // reordering segments changes what the later ones must expect.
  std::vector<int> positions;
};

// Both ends are included: counting(-40, 150, 10) yields twenty values. The step must not be zero,
// and its sign must lead from the first value toward the last.
std::vector<int> counting(int from, int to, int step) {
  std::vector<int> out;
  for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(v);
  return out;
}

// Farther than ten from its target the pointer moves by ten; nearer, it takes the target cut
// toward zero. From 37 toward -37.8 it passes 27, 17 and so on to -33, then lands on -37. The
// upper cap is 150.
TEST_P(HsiComputationTest, GlideslopePointerChasesTenPerCallThenFollowsInWholeUnits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<ChaseSegment> segments = {
      {1, 1, 100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}},
      {1, 1, 40, {90, 80, 70, 60, 50, 40, 40}},
      {1, 1, 37.8, {37}},
      {1, 1, -37.8, {27, 17, 7, -3, -13, -23, -33, -37}},
      {1, 1, -50, {-47, -50}},
      {1, 0, -50, counting(-40, 150, 10)},  // power lost: climbs to its parked place
      {1, 0, -50, {150, 150}},
      {0, 1, -50, {150}},  // no signal: stays parked
      {1, 1, 155, {150}},  // followed to 155, then held at the cap
      {1, 1, 0.9, {140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
      {1, 1, -0.9, {0}},  // toward zero
      {1, 1, -9.9, {-9}},
      {1, -1, -9.9, {-9}},   // any non-zero power
      {1, 1, nan, {1, 11}},  // no comparison holds for NaN: climbs
      {0, 1, 0, {21, 31}},
      {-0.0, 1, 0, {41}},  // -0.0 is no signal too
  };
  int call = 0;
  for (const ChaseSegment& s : segments) {
    sim().set_token(token::kGlideslopeSignal, s.signal);
    sim().set_token(token::kGlideslopeDeviation, s.deviation);
    power(s.electricity);
    for (int expected : s.positions) {
      // Every gauge and copy advances the one position.
      const char* g = kGauges[call % 2];
      // Two gauges and three copies have no common factor, so six successive calls visit each
      // pairing once.
      const Copy copy = kCopies[call % 3];
      ++call;
      // Stops at the first wrong position, since the later expectations build on it.
      ASSERT_EQ(shown(g, copy, "hsi_glideslope_pointer", Axis::kY), expected)
          << "call " << call << " on " << g << " " << copy_name(copy) << " signal " << s.signal
          << " power " << s.electricity << " deviation " << s.deviation;
    }
  }
  sim().clear_logs();
  // Only the signal is refreshed: the deviation comes from the element's own variable, which the
  // host fills.
  shown("hsi1", Copy::kPlain, "hsi_glideslope_pointer", Axis::kY);
  EXPECT_EQ(sim().refreshed_tokens, std::vector<uint32_t>{token::kGlideslopeSignal});
  EXPECT_EQ(sim().linked_names, std::vector<std::string>{"Electricity"});
}

TEST_P(HsiComputationTest, GlideslopePointerHasNoLowerLimitAndClimbsWithoutPowerLinked) {
  sim().set_token(token::kGlideslopeSignal, 1);
  sim().set_token(token::kGlideslopeDeviation, -500);
  // The first call climbs from 0 to 10 although the deviation lies far below, because power has
  // not been published yet.
  EXPECT_EQ(shown("hsi1", Copy::kPlain, "hsi_glideslope_pointer", Axis::kY), 10)
      << "\"Electricity\" not published reads as no power";
  power(1);
  int previous = 10;
  // From 10, 51 steps of ten reach 10 - 510 = -500, so the call after the loop must find the
  // pointer at rest there.
  for (int i = 0; i < 51; ++i) {
    const int position = shown("hsi2", Copy::kBright, "hsi_glideslope_pointer", Axis::kY);
    ASSERT_EQ(position, previous - 10);
    previous = position;
  }
  EXPECT_EQ(shown("hsi2", Copy::kBright, "hsi_glideslope_pointer", Axis::kY), -500)
      << "far below the element's range of -120 .. 120";
}

struct DrumCase {
  double value;
  double ones;
  double tens;
  double hundreds;
};

// Each drum stands at 10 minus its digit. For 45.67 the ones drum shows 10 - 5.6 = 4.4, with the
// hundredths dropped, the tens drum 10 - 4 = 6 and the hundreds drum 10. Negative values run past
// 10, as -1 gives 11, and NaN reads as zero.
TEST_P(HsiComputationTest, DrumsShowTheLastThreeDigitsWithTheOnesRollingInTenths) {
  const DrumCase cases[] = {
      {0, 10, 10, 10},     {45.67, 4.4, 6, 10},
      {359, 1, 5, 7},      {-1, 11, 10, 10},
      {1234.5, 5.5, 7, 8}, {123.4, 6.6, 8, 9},
      {999.9, 0.1, 1, 1},  {-123.4, 13.4, 12, 11},
      {0.05, 10, 10, 10},  {std::numeric_limits<double>::quiet_NaN(), 10, 10, 10},
  };
  struct Counter {
    uint32_t token;
    const char* ones;
    const char* tens;
    const char* hundreds;
  };
  const Counter counters[] = {
      {token::kCourse, "hsi_course_drum_ones", "hsi_course_drum_tens", "hsi_course_drum_hundreds"},
      {token::kDistance, "hsi_dme_drum_ones", "hsi_dme_drum_tens", "hsi_dme_drum_hundreds"},
  };
  // The same results are expected with and without power, since the counters do not freeze.
  for (int32_t electricity : {1, 0}) {
    power(electricity);
    for (const Counter& counter : counters) {
      for (const DrumCase& c : cases) {
        sim().set_token(counter.token, c.value);
        // Cleared after the token is set, so that the check below sees only what the drum
        // callbacks ask for.
        sim().clear_logs();
        SCOPED_TRACE(testing::Message()
                     << counter.ones << " value " << c.value << " power " << electricity);
        // Only the ones drum carries tenths and needs a tolerance; the other two move in whole
        // digits and are compared exactly.
        EXPECT_NEAR(shown_everywhere(counter.ones, Axis::kY), c.ones, kRounding);
        EXPECT_EQ(shown_everywhere(counter.tens, Axis::kY), c.tens);
        EXPECT_EQ(shown_everywhere(counter.hundreds, Axis::kY), c.hundreds);
        EXPECT_TRUE(sim().refreshed_tokens.empty() && sim().linked_names.empty())
            << "the drums read only their own variables";
      }
    }
  }
}

struct Frozen {
  double card, course, bug, bar_x, bar_rotation, to_from;
};

// Power lost: the held values stay, the counters follow their variables; power back: all
// follow again. Each service callback feeds the held values for both gauges.
TEST_P(HsiComputationTest, WithoutPowerThePointersFreezeAndTheCountersKeepRunning) {
  // The second pass starts from the values the first one left held, and its own powered update
  // replaces them.
  for (const char* feeding : kGauges) {
    SCOPED_TRACE(std::string("fed by ") + feeding);
    const auto expect_pointers = [&](const Frozen& f) {
      EXPECT_EQ(shown_everywhere("hsi_compass_card", Axis::kValue), f.card);
      EXPECT_EQ(shown_everywhere("hsi_course_pointer", Axis::kValue), f.course);
      EXPECT_EQ(shown_everywhere("hsi_heading_bug", Axis::kValue), f.bug);
      EXPECT_DOUBLE_EQ(shown_everywhere("hsi_deviation_bar", Axis::kX), f.bar_x);
      EXPECT_EQ(shown_everywhere("hsi_deviation_bar", Axis::kRotation), f.bar_rotation);
      EXPECT_EQ(shown_everywhere("hsi_to_from_pointer", Axis::kValue), f.to_from);
    };
    const auto expect_counters = [&](double ones, double tens, double hundreds, double dme_ones,
                                     double dme_tens, double dme_hundreds) {
      EXPECT_NEAR(shown_everywhere("hsi_course_drum_ones", Axis::kY), ones, kRounding);
      EXPECT_EQ(shown_everywhere("hsi_course_drum_tens", Axis::kY), tens);
      EXPECT_EQ(shown_everywhere("hsi_course_drum_hundreds", Axis::kY), hundreds);
      EXPECT_NEAR(shown_everywhere("hsi_dme_drum_ones", Axis::kY), dme_ones, kRounding);
      EXPECT_EQ(shown_everywhere("hsi_dme_drum_tens", Axis::kY), dme_tens);
      EXPECT_EQ(shown_everywhere("hsi_dme_drum_hundreds", Axis::kY), dme_hundreds);
    };
    power(1);
    sim().set_token(token::kToFrom, 1);
    // Gives card 360 - 30 = 330, course 75 - 30 = 45, bug 120 - 30 = 90 and bar 6 x 0.53 = 3.18.
    set_simulator(30, 75, 120, 6);
    sim().set_token(token::kDistance, 12.3);
    service(feeding, kServiceUpdate);
    expect_pointers({330, 45, 90, 3.18, 45, 45});
    expect_counters(5, 3, 10, 7.7, 9, 10);

    power(0);
    set_simulator(200, 300, 5, -8);
    sim().set_token(token::kDistance, 45.67);
    // Both gauges are updated without power, as either one could otherwise feed the shared held
    // values.
    for (const char* g : kGauges) service(g, kServiceUpdate);
    // The to/from pointer alone moves: its base of 45 is frozen, but the missing power adds 90.
    expect_pointers({330, 45, 90, 3.18, 45, 135});  // to/from parked across the line
    expect_counters(10, 10, 7, 4.4, 6, 10);

    power(1);
    service(feeding, kServiceUpdate);
    // The inputs published during the outage are taken in now: the bug gives 5 - 200 = -195,
    // wrapped to 165, and the to/from pointer returns to the course angle of 100.
    expect_pointers({160, 100, 165, -4.24, 100, 100});
    expect_counters(10, 10, 7, 4.4, 6, 10);
  }
}

TEST_P(HsiComputationTest, HeldValuesChangeOnlyOnServiceCodeSix) {
  power(1);
  set_simulator(10, 20, 30, 4);
  service("hsi1", kServiceUpdate);
  // Published but never fed: had one of the codes below held these values, the card would stand at
  // 310 instead of 350 and the bar at 4.24 instead of 2.12.
  set_simulator(50, 60, 70, 8);
  for (uint32_t code : {2u, 4u, 5u, 7u, 12u}) service("hsi1", code);
  EXPECT_EQ(shown_everywhere("hsi_course_pointer", Axis::kValue), 10.0);
  EXPECT_EQ(shown_everywhere("hsi_heading_bug", Axis::kValue), 20.0);
  EXPECT_EQ(shown_everywhere("hsi_compass_card", Axis::kValue), 350.0);
  EXPECT_DOUBLE_EQ(shown_everywhere("hsi_deviation_bar", Axis::kX), 2.12);
}

}  // namespace
