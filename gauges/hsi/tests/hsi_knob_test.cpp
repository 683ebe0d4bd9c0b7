// The course and heading knobs, clicked through the mouse table as the host does: each click
// steps the simulator's value, wraps it once and sends it back as a key event.
#include "gauges/hsi/tests/hsi_test_support.h"
#include "module/tokens.h"
#include "tests/support/module_test.h"

using host::Axis;
using host::SentEvent;

namespace {

using namespace hsi_test;

class HsiKnobTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(HsiKnobTest);

// A row ties a knob's place on the face to the token a click refreshes and the event id that
// carries the stepped value back, so one loop can check both knobs.
struct Knob {
  const char* name;
  int x, y;  // top-left face pixel of its 44 x 44 region
  uint32_t token;
  uint32_t event;
};

const Knob kKnobs[] = {
    {"course", 35, 305, token::kCourse, 0x100b4},
    {"heading bug", 230, 305, token::kHeadingBug, 0x101fa},
};

enum class Quarter { kDown10, kUp10, kDown1, kUp1 };

// A face pixel well inside the quarter: left half down, right half up, upper half by 10.
std::pair<int, int> pixel_of(const Knob& knob, Quarter quarter) {
  // The region splits at 22 pixels both ways, so offsets 11 and 33 land mid-quarter. The course
  // knob's up-10 quarter gives 35 + 33 = 68 and 305 + 11 = 316.
  const bool right = quarter == Quarter::kUp10 || quarter == Quarter::kUp1;
  const bool lower = quarter == Quarter::kDown1 || quarter == Quarter::kUp1;
  return {knob.x + (right ? 33 : 11), knob.y + (lower ? 33 : 11)};
}

const char* quarter_name(Quarter q) {
  switch (q) {
    case Quarter::kDown10: return "down 10";
    case Quarter::kUp10: return "up 10";
    case Quarter::kDown1: return "down 1";
    case Quarter::kUp1: return "up 1";
  }
  return "?";
}

// One click: the value before it and the whole number the event must carry after step, wrap and
// truncation, in that order.
struct TurnCase {
  Quarter quarter;
  double start;
  int32_t sent;
};

// Only the bound in the direction of the step is tested: 360 or more loses 360 after a step up,
// below 0 gains 360 after a step down. So 359 up 1 gives 0 and 400 up 1 gives 41, but -400 up 1
// stays at -399 and 800 down 1 at 799. The fraction is dropped last: 9.99 down 10 is -0.01, wraps
// to 359.99 and is sent as 359, where truncating first would give 0 and send 0.
const TurnCase kTurnCases[] = {
    {Quarter::kUp1, 359, 0},       {Quarter::kUp10, 359, 9},     {Quarter::kDown10, 0, 350},
    {Quarter::kDown10, 5.5, 355},  {Quarter::kDown1, 0.5, 359},  {Quarter::kUp1, 359.9, 0},
    {Quarter::kUp10, 355, 5},      {Quarter::kUp1, 45.7, 46},    {Quarter::kUp1, 400, 41},
    {Quarter::kDown1, -400, -41},  {Quarter::kUp10, 350, 0},     {Quarter::kDown10, 10, 0},
    {Quarter::kDown1, 360, 359},   {Quarter::kDown1, 0, 359},    {Quarter::kUp1, -0.5, 0},
    {Quarter::kUp1, -400, -399},   {Quarter::kDown1, 800, 799},  {Quarter::kUp10, 120.9, 130},
    {Quarter::kDown10, 9.99, 359}, {Quarter::kUp1, 358.99, 359},
};

TEST_P(HsiKnobTest, EachQuarterStepsWrapsOnceAndSendsWholeDegrees) {
  for (const char* gauge_name : kGauges) {
    for (const Knob& knob : kKnobs) {
      for (const TurnCase& c : kTurnCases) {
        sim().set_token(knob.token, c.start);
        // Cleared before every click, so the exact comparisons below prove one refresh and one
        // event per click, with nothing left from the previous case.
        sim().clear_logs();
        const auto [x, y] = pixel_of(knob, c.quarter);
        SCOPED_TRACE(testing::Message() << gauge_name << " " << knob.name << " "
                                        << quarter_name(c.quarter) << " from " << c.start);
        EXPECT_EQ(click(host(), gauge_name, x, y), 0);
        EXPECT_EQ(sim().refreshed_tokens, std::vector<uint32_t>{knob.token});
        EXPECT_EQ(sim().events, (std::vector<SentEvent>{{knob.event, c.sent}}));
        // An update call links "Electricity"; an empty list here shows that a click does not even
        // look it up.
        EXPECT_TRUE(sim().linked_names.empty()) << "power plays no part";
      }
    }
  }
}

// A click acts only through the event it sends. The module's records and the hidden bits must be
// the same after all the quarters have been used as they were at load.
TEST_P(HsiKnobTest, ClicksChangeNoRecordOfTheModule) {
  const auto records_at_load = snapshot_records();
  const std::string hidden_at_load = hidden_pattern(host(), "hsi1");
  for (const Knob& knob : kKnobs) {
    for (Quarter q : {Quarter::kDown10, Quarter::kUp10, Quarter::kDown1, Quarter::kUp1}) {
      const auto [x, y] = pixel_of(knob, q);
      click(host(), "hsi1", x, y);
    }
  }
  // Two knobs times four quarters, one event each; this also proves that the comparisons below
  // follow clicks that really took effect.
  EXPECT_EQ(sim().events.size(), 8u);
  EXPECT_EQ(snapshot_records(), records_at_load);
  EXPECT_EQ(hidden_pattern(host(), "hsi1"), hidden_at_load);
}

// The simulator takes the event: the counter follows at once, the pointer with power.
TEST_P(HsiKnobTest, AClickThenAFrameMovesTheCounterAndWithPowerThePointer) {
  // With the heading held at 0 the pointer's angle equals the course itself, so the expected
  // values below can be read as plain degrees. The same holds for the bug.
  const auto course_shown = [&](const char* g) {
    return host().update(element(g, path_of(Copy::kPlain, "hsi_course_pointer")), Axis::kValue);
  };
  const auto bug_shown = [&](const char* g) {
    return host().update(element(g, path_of(Copy::kPlain, "hsi_heading_bug")), Axis::kValue);
  };
  // Hundreds first, so the vector reads like the counter. A drum stands at 10 minus its digit: 110
  // gives 9, 9, 10.
  const auto course_counter = [&](const char* g) {
    std::vector<double> drums;
    for (const char* drum :
         {"hsi_course_drum_hundreds", "hsi_course_drum_tens", "hsi_course_drum_ones"}) {
      drums.push_back(host().update(element(g, path_of(Copy::kPlain, drum)), Axis::kY));
    }
    return drums;
  };
  const auto [course_up_10_x, course_up_10_y] = pixel_of(kKnobs[0], Quarter::kUp10);
  const auto [course_down_10_x, course_down_10_y] = pixel_of(kKnobs[0], Quarter::kDown10);
  const auto [bug_down_1_x, bug_down_1_y] = pixel_of(kKnobs[1], Quarter::kDown1);
  const auto [bug_up_10_x, bug_up_10_y] = pixel_of(kKnobs[1], Quarter::kUp10);

  // Both gauges share the simulator's tokens and power, and the previous round leaves them changed
  // and the power off, so each round sets them all again.
  for (const char* g : kGauges) {
    SCOPED_TRACE(g);
    sim().publish_i32("Electricity", 1);
    sim().set_token(token::kHeading, 0);
    sim().set_token(token::kCourse, 100);
    sim().set_token(token::kHeadingBug, 50);
    service(g, kServiceUpdate);
    EXPECT_EQ(course_shown(g), 100.0);
    EXPECT_EQ(course_counter(g), (std::vector<double>{9, 10, 10}));  // 100

    click(host(), g, course_up_10_x, course_up_10_y);
    click(host(), g, bug_down_1_x, bug_down_1_y);
    EXPECT_EQ(sim().token(token::kCourse), 110.0);
    EXPECT_EQ(sim().token(token::kHeadingBug), 49.0);
    // The pointers show values copied by a powered update, so this call must come between the
    // clicks and the pointer checks.
    service(g, kServiceUpdate);
    EXPECT_EQ(course_counter(g), (std::vector<double>{9, 9, 10}));  // 110
    EXPECT_EQ(course_shown(g), 110.0);
    EXPECT_EQ(bug_shown(g), 49.0);

    // Power goes off before the clicks, so the update after them cannot refresh the held copies:
    // course goes from 110 back to 100 and the bug from 49 to 59 in the simulator only.
    sim().publish_i32("Electricity", 0);
    click(host(), g, course_down_10_x, course_down_10_y);
    click(host(), g, bug_up_10_x, bug_up_10_y);
    EXPECT_EQ(sim().token(token::kHeadingBug), 59.0) << "sent without power too";
    service(g, kServiceUpdate);
    EXPECT_EQ(course_counter(g), (std::vector<double>{9, 10, 10})) << "the counter follows";
    EXPECT_EQ(course_shown(g), 110.0) << "the pointer stays frozen";
    EXPECT_EQ(bug_shown(g), 49.0);
  }
}

}  // namespace
