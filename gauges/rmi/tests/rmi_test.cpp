// The radio magnetic indicator through Linkage: its records row by row, the stepped angles of
// the card and the pointers, the power gate and the lighting variants.
#include <cmath>

#include "gauges/rmi/rmi.h"
#include "module/element_builders.h"
#include "module/tokens.h"
#include "resources/rmi_pictures.h"
#include "tests/support/element_header_check.h"
#include "tests/support/module_test.h"

using host::Axis;
using host::gauges_of;
using host::PlacedElement;

namespace {

class RmiTest : public ModuleTest {
 protected:
  struct Angles {
    double card;
    double pointer_1;
    double pointer_2;
  };

  // The value every copy of an element shows; all three copies must agree.
  double shown(const char* plain, const char* red, const char* bright) {
    const double value = host().update(element("rmi", plain), Axis::kValue);
    EXPECT_EQ(host().update(element("rmi", red), Axis::kValue), value) << red;
    EXPECT_EQ(host().update(element("rmi", bright), Axis::kValue), value) << bright;
    return value;
  }
  Angles angles() {
    return {shown("R.2", "R.3", "R.6"), shown("R.2.0", "R.3.0", "R.6.0"),
            shown("R.2.0.0", "R.3.0.0", "R.6.0.0")};
  }

  // All four arguments are doubles, so a swapped pair compiles unnoticed. The order is that of
  // Step's first four fields, with the common bearing last.
  void set_bearings(double heading, double bearing_1, double bearing_2, double common) {
    sim().set_token(token::kHeading, heading);
    sim().set_token(token::kRmiBearing1, bearing_1);
    sim().set_token(token::kRmiBearing2, bearing_2);
    sim().set_token(token::kCommonBearing, common);
  }
  void power(int32_t electricity) { sim().publish_i32("Electricity", electricity); }
  void update() { service("rmi", kServiceUpdate); }
  void click_right_knob() { host().click(gauge("rmi")->mouse_table[5].handler, 0, 0); }
};
INSTANTIATE_FOR_EACH_BUILD(RmiTest);

// One expected element. The token is compared for needles alone, since icons are held to 0
// separately, and a null `shows` marks an element whose update callback is not checked.
struct RmiRow {
  const char* path;
  uint32_t kind;
  uint32_t picture;
  Point position;
  Point pivot;
  uint32_t image_flags;
  uint32_t token;
  const char* shows;  // which value the element's callback gives: "card", "p1", "p2", "s1", "s2"
};

// In the order of a walk that takes children right after their parent, with the path giving the
// index at each level: R.2.0.0 is the first child of the first child of R's third child. The nine
// needles form three chains of card, pointer 1 and pointer 2. The rows with 0x40000000 in their
// flags are those marked 1 in kPlainShown.
const RmiRow kRmiTree[] = {
    {"R", kKindStaticImage, 0x6000, {0, 0}, {0, 0}, 0x40000000, 0, nullptr},
    {"R.0", kKindIcon, 0x6400, {0, 152}, {0, 0}, 0x00000003, 0, "s1"},
    {"R.1", kKindIcon, 0x6500, {176, 152}, {0, 0}, 0x00000003, 0, "s2"},
    {"R.2", kKindNeedle, 0x6100, {119, 100}, {100, 100}, 0x00000003, 84, "card"},
    {"R.2.0", kKindNeedle, 0x6200, {119, 100}, {100, 16}, 0x00000083, 0, "p1"},
    {"R.2.0.0", kKindNeedle, 0x6300, {119, 100}, {100, 16}, 0x00000083, 0, "p2"},
    {"R.3", kKindNeedle, 0x6600, {119, 100}, {100, 100}, 0x40000007, 0, "card"},
    {"R.3.0", kKindNeedle, 0x6700, {119, 100}, {100, 16}, 0x40000087, 0, "p1"},
    {"R.3.0.0", kKindNeedle, 0x6800, {119, 100}, {100, 16}, 0x40000087, 0, "p2"},
    {"R.4", kKindIcon, 0x6900, {0, 152}, {0, 0}, 0x40000007, 0, "s1"},
    {"R.5", kKindIcon, 0x6A00, {176, 152}, {0, 0}, 0x40000007, 0, "s2"},
    {"R.6", kKindNeedle, 0x6100, {119, 100}, {100, 100}, 0x40000007, 0, "card"},
    {"R.6.0", kKindNeedle, 0x6200, {119, 100}, {100, 16}, 0x40000087, 0, "p1"},
    {"R.6.0.0", kKindNeedle, 0x6300, {119, 100}, {100, 16}, 0x40000087, 0, "p2"},
};

TEST_P(RmiTest, TheTreeHoldsItsFourteenElementsRowByRow) {
  GaugeHeader* g = gauge("rmi");
  EXPECT_EQ(g->size_x, 236u);
  EXPECT_EQ(host().linkage().gauges[gauges_of(host().linkage()).size() - 1], g) << "rmi comes last";
  const auto tree = host::tree_in_order(g);
  ASSERT_EQ(tree.size(), std::size(kRmiTree));
  std::map<std::string, UpdateCallback> callback_of;
  const FailureRecord* shared_failures = as<NeedleElement>(element("rmi", "R.2")).header.failures;
  for (size_t i = 0; i < tree.size(); ++i) {
    const RmiRow& row = kRmiTree[i];
    ElementHeader* e = tree[i].element;
    SCOPED_TRACE(row.path);
    EXPECT_EQ(tree[i].path, row.path);
    expect_header(e, {row.kind, row.picture, row.position, row.pivot, row.image_flags, g});
    if (row.kind == kKindNeedle) {
      ASSERT_EQ(e->failures, shared_failures) << "all nine needles carry the one list";
      const auto& needle = as<NeedleElement>(e);
      EXPECT_EQ(needle.variable.token, row.token);
      EXPECT_EQ(needle.nonlinearity, nullptr);
      EXPECT_EQ(needle.nonlinearity_count, 0u);
      EXPECT_EQ(needle.needle_param, 0);
    } else {
      EXPECT_EQ(e->failures, nullptr);
    }
    if (row.kind == kKindIcon) {
      EXPECT_EQ(as<IconElement>(e).image_count, 2u);
      EXPECT_EQ(as<IconElement>(e).variable.token, 0u);
    }
    if (row.shows) {
      UpdateCallback callback = host::update_callback(e, Axis::kValue);
      ASSERT_NE(callback, nullptr);
      // emplace keeps the callback of the first element with this name and hands back that entry
      // for the later ones, so the comparison holds the copies to the first.
      auto [it, first] = callback_of.emplace(row.shows, callback);
      EXPECT_EQ(it->second, callback) << "every copy of an element uses one callback";
    }
    // Apart from the fields above, every byte the module owns is zero.
    const auto owned = host::module_owned_bytes(e);
    // Starts past the common header and runs to the size of this kind's record. The offsets left
    // out are byte positions in a 32-bit record, so a change to the record's layout has to be
    // carried over here by hand.
    for (size_t at = sizeof(ElementHeader); at < host::element_record_size(e->kind); ++at) {
      const bool known = (at >= 60 && at < 64) ||
                         (row.kind == kKindNeedle && at >= 224 && at < 228) ||
                         (row.kind == kKindIcon && ((at >= 112 && at < 116) || at >= 132));
      if (!known) { EXPECT_EQ(owned[at], 0) << "byte " << at; }
    }
  }
  EXPECT_EQ(callback_of.size(), 5u) << "five distinct update callbacks";
  ASSERT_NE(shared_failures, nullptr);
  EXPECT_EQ(shared_failures[0].failure_key, 11u);
  EXPECT_EQ(shared_failures[0].failure_action, 1u);
  EXPECT_EQ(shared_failures[0].reserved, 0u);
  // An all-zero entry follows the one real entry; the three fields or'ed together give 0 exactly
  // when each is 0.
  EXPECT_EQ(shared_failures[1].failure_key | shared_failures[1].failure_action |
                shared_failures[1].reserved,
            0u);
  for (const char* name : {"hsi1", "coord1"}) {
    if (GaugeHeader* other = host::find_gauge(host().linkage(), name)) {
      for (const PlacedElement& placed : host::tree_in_order(other)) {
        EXPECT_NE(placed.element->failures, shared_failures) << "the RMI's list is its own";
      }
    }
  }
}

TEST_P(RmiTest, TheMouseTableHasItsNineEntries) {
  struct MouseRow {
    uint32_t type;
    int32_t x, y, width, height, cursor;
    uint32_t help_id, flags;
    bool has_handler;
  };
  // clang-format off
  const MouseRow rows[] = {
      {1, 0, 0, 0, 0, -1, 0, 0, false},          {1, 0, 0, 236, 212, -1, 0xAB5A, 0, false},
      {2, 0, 0, 232, 200, 0, 0, 0x20000000, false}, {2, 60, 152, 116, 60, 0, 0, 0x20000000, false},
      {2, 0, 152, 60, 60, 5, 0, 0x20000000, true},  {2, 176, 152, 60, 60, 5, 0, 0x20000000, true},
      {3, 0, 0, 0, 0, -1, 0, 0, false},          {3, 0, 0, 0, 0, -1, 0, 0, false},
      {0, 0, 0, 0, 0, -1, 0, 0, false},
  };
  // clang-format on
  const MouseRect* mouse = gauge("rmi")->mouse_table;
  // The trace counts from 1 while the table counts from 0: a failure under 5 is mouse[4], the left
  // knob.
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(mouse[i].rect_type, rows[i].type);
    EXPECT_EQ(mouse[i].x, rows[i].x);
    EXPECT_EQ(mouse[i].y, rows[i].y);
    EXPECT_EQ(mouse[i].width, rows[i].width);
    EXPECT_EQ(mouse[i].height, rows[i].height);
    EXPECT_EQ(mouse[i].cursor, rows[i].cursor);
    EXPECT_EQ(mouse[i].help_id, rows[i].help_id);
    EXPECT_EQ(mouse[i].mouse_flags, rows[i].flags);
    EXPECT_EQ(mouse[i].reserved_32 | mouse[i].reserved_40, 0u);
    EXPECT_EQ(mouse[i].handler != nullptr, rows[i].has_handler);
  }
  EXPECT_NE(mouse[4].handler, mouse[5].handler);
}

TEST_P(RmiTest, AnUpdateRefreshesItsFourTokensInOrderAndLinksPowerEveryTime) {
  for (int i = 0; i < 2; ++i) {
    sim().clear_logs();
    update();
    EXPECT_EQ(sim().refreshed_tokens, (std::vector<uint32_t>{550, 59, 39, 84}));
    EXPECT_EQ(sim().linked_names, std::vector<std::string>{"Electricity"});
  }
  sim().clear_logs();
  service("rmi", kServiceLink);
  // Code 4 links the two lighting switches and then goes through an update, which adds Electricity
  // and the same four refreshes. LIGHT_FO is absent: this gauge does not follow it.
  EXPECT_EQ(sim().linked_names,
            (std::vector<std::string>{"LIGHT_back", "LIGHT_left", "Electricity"}));
  EXPECT_EQ(sim().refreshed_tokens, (std::vector<uint32_t>{550, 59, 39, 84}));
}

// One update: the tokens and power it sees, an optional click first, and the angles after it.
struct Step {
  // The first five are inputs, the next three the angles expected after the update. The angles
  // carry over from step to step, so a row is right only after those before it.
  double heading, bearing_1, bearing_2, common;
  int32_t electricity;
  double card, pointer_1, pointer_2;
  bool click_right_knob_first = false;
};

struct Scenario {
  const char* what;
  std::vector<Step> steps;
};

// At load pointer 1 follows the common bearing (token 39), pointer 2 its own (token 59).
std::vector<Scenario> scenarios() {
  // The target is 360 - 90 = 270, which is 270 ahead of 0 but 90 back, so the card goes down: 350,
  // 340 and so on to 270 at the ninth update. The tenth entry shows it rests there.
  std::vector<Step> nine_steps;
  for (int i = 1; i <= 10; ++i)
    nine_steps.push_back({90, 0, 90, 90, 1, i < 9 ? 360.0 - 10 * i : 270, 0, 0});
  // A step moves by at most 10 and then wraps once, and a difference beyond half a turn is taken
  // the other way round. Bearing 75 aims a pointer at -15: from 0 it goes to -10, shown as 350;
  // from there the difference -365 counts as -5, which gives 345. In the last scenario the click
  // at the third update moves pointer 2's target from -30 to 140 - 90 = 50: from 340 the
  // difference -290 counts as 70, so it climbs through 350 and 360, then 370 wraps to 10, and it
  // reaches 50 at the ninth.
  return {
      {"heading 90 from 0: the card turns the short way, 0 350 ... 270 in nine updates",
       nine_steps},
      {"heading 5 from 0: -5 is normalised to 355 in the same update; then 360 stays 360",
       {{5, 0, 90, 90, 1, 355, 0, 0},
        {0, 0, 90, 90, 1, 360, 0, 0},
        {0, 0, 90, 90, 1, 360, 0, 0},
        {10, 0, 90, 90, 1, 350, 0, 0}}},
      {"heading 0 from 0: the difference 360 wraps to 0", {{0, 0, 90, 90, 1, 0, 0, 0}}},
      {"a difference of exactly 10 takes one step, 10.5 takes two",
       {{350, 0, 100, 100, 1, 10, 10, 10},
        {339.5, 0, 110.5, 110.5, 1, 20, 20, 20},
        {339.5, 0, 110.5, 110.5, 1, 20.5, 20.5, 20.5}}},
      {"exactly +180 steps up by 10, exactly -180 down by 10",
       {{180, 0, 270, -90, 1, 10, 350, 10}}},
      {"the pointers take bearing minus 90 and wrap like the card",
       {{0, 0, 75, 95, 1, 0, 5, 350}, {0, 0, 75, 95, 1, 0, 5, 345}}},
      {"power off mid-swing freezes all three; any non-zero value is power",
       {{90, 0, 180, 180, 1, 350, 10, 10},
        {90, 0, 180, 180, 1, 340, 20, 20},
        {45, 0, 0, 0, 0, 340, 20, 20},
        {45, 0, 0, 0, 0, 340, 20, 20},
        {90, 0, 180, 180, 2, 330, 30, 30},
        {90, 0, 180, 180, -1, 320, 40, 40}}},
      {"with both selectors at 0 both pointers follow token 39 and come to lie on each other",
       {{0, 300, 60, 140, 1, 0, 10, 350},
        {0, 300, 60, 140, 1, 0, 20, 340},
        {0, 300, 60, 140, 1, 0, 30, 350, true},
        {0, 300, 60, 140, 1, 0, 40, 360},
        {0, 300, 60, 140, 1, 0, 50, 10},
        {0, 300, 60, 140, 1, 0, 50, 20},
        {0, 300, 60, 140, 1, 0, 50, 30},
        {0, 300, 60, 140, 1, 0, 50, 40},
        {0, 300, 60, 140, 1, 0, 50, 50},
        {0, 300, 60, 140, 1, 0, 50, 50}}},
  };
}

TEST_P(RmiTest, TheCardAndPointersStepTowardsTheirTargetsByAtMostTenTheShortWay) {
  for (const Scenario& scenario : scenarios()) {
    SCOPED_TRACE(scenario.what);
    // Each scenario starts from a fresh load, since its first row is worked out from angles of 0
    // and from both selectors as at load.
    reload_module();
    const Angles at_load = angles();
    EXPECT_EQ(at_load.card, 0.0);
    EXPECT_EQ(at_load.pointer_1, 0.0);
    EXPECT_EQ(at_load.pointer_2, 0.0);
    int n = 0;
    for (const Step& step : scenario.steps) {
      SCOPED_TRACE(testing::Message() << "update " << ++n);
      if (step.click_right_knob_first) click_right_knob();
      set_bearings(step.heading, step.bearing_1, step.bearing_2, step.common);
      power(step.electricity);
      update();
      const Angles after = angles();
      EXPECT_EQ(after.card, step.card);
      EXPECT_EQ(after.pointer_1, step.pointer_1);
      EXPECT_EQ(after.pointer_2, step.pointer_2);
    }
  }
}

TEST_P(RmiTest, CodeFourLinksTheSwitchesAndThenStepsLikeCodeSix) {
  power(1);
  // The targets are 270, 100 - 90 = 10 and 120 - 90 = 30. One step takes the card from 0 down to
  // 350, brings pointer 1 onto its target and leaves pointer 2 20 short, so the call steps once
  // and no more.
  set_bearings(90, 0, 120, 100);
  service("rmi", kServiceLink);
  const Angles after = angles();
  EXPECT_EQ(after.card, 350.0);
  EXPECT_EQ(after.pointer_1, 10.0);
  EXPECT_EQ(after.pointer_2, 10.0);
}

TEST_P(RmiTest, WithoutPublishedPowerTheAnglesStandStillAndTheLightingStillWorks) {
  sim().publish_i32("LIGHT_back", 1);
  set_bearings(90, 0, 120, 100);
  // The red variant needs both calls: code 4 reads the switch before linking it, and the update
  // then sees it.
  service("rmi", kServiceLink);
  update();
  const Angles after = angles();
  EXPECT_EQ(after.card, 0.0);
  EXPECT_EQ(after.pointer_1, 0.0);
  EXPECT_EQ(after.pointer_2, 0.0);
  EXPECT_EQ(hidden_pattern(host(), "rmi"), "10011100011111");
}

// Hidden bits in tree order: R, R.0, R.1, R.2, R.2.0, R.2.0.0, R.3 (3), R.4, R.5, R.6 (3).
constexpr const char* kPlainShown = "10000011111111";
// Red swaps the card and pointers alone: R.0 and R.1 stay shown, R.4 and R.5 hidden.
constexpr const char* kRedShown = "10011100011111";
// Bright swaps the knobs as well: R.4, R.5 and the R.6 chain take over from the rest.
constexpr const char* kBrightShown = "11111111100000";

struct LightingCase {
  int32_t back;
  int32_t left;
  int32_t first_officer;
  const char* pattern;
};

// Left at 1 wins over back at 0, 1 or -1; back at 1 gives red when left is not 1. Other non-zero
// values do not simply mean on: 2 in both gives plain, and left at 2 with back at 1 gives red.
// LIGHT_FO makes no difference.
TEST_P(RmiTest, TheCaptainsSwitchAndTheBackLightChooseTheVariantAndNothingElseChanges) {
  // clang-format off
  const LightingCase cases[] = {
      {0, 0, 0, kPlainShown},  {1, 0, 0, kRedShown},    {0, 1, 0, kBrightShown},
      {1, 1, 0, kBrightShown}, {0, 0, 1, kPlainShown},  {1, 0, 1, kRedShown},
      {2, 2, 1, kPlainShown},  {1, 2, 0, kRedShown},    {-1, 1, 0, kBrightShown},
      {0, 0, 0, kPlainShown},
  };
  // clang-format on
  EXPECT_EQ(hidden_pattern(host(), "rmi"), kPlainShown)
      << "the flags at load show the plain variant";
  sim().publish_i32("LIGHT_back", 0);
  sim().publish_i32("LIGHT_left", 0);
  sim().publish_i32("LIGHT_FO", 0);
  power(1);
  set_bearings(90, 10, 20, 30);
  // Published and linked before the snapshot, so that the updates in the loop read live switches.
  // The angles have moved off 0 by then: card and pointers all stand at 350, which makes a later
  // reset or step visible.
  service("rmi", kServiceLink);
  const auto records = snapshot_records();
  const Angles before = angles();
  power(0);
  for (const LightingCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "back " << c.back << " left " << c.left << " FO " << c.first_officer);
    sim().publish_i32("LIGHT_back", c.back);
    sim().publish_i32("LIGHT_left", c.left);
    sim().publish_i32("LIGHT_FO", c.first_officer);
    update();
    EXPECT_EQ(hidden_pattern(host(), "rmi"), c.pattern);
    EXPECT_EQ(snapshot_records(), records) << "only hidden bits may change";
    const Angles after = angles();
    EXPECT_EQ(after.card, before.card);
    EXPECT_EQ(after.pointer_1, before.pointer_1);
    EXPECT_EQ(after.pointer_2, before.pointer_2);
  }
  // The last case is plain again, so the whole flag word, not just the hidden bit, has to equal
  // the row's.
  for (const RmiRow& row : kRmiTree) {
    EXPECT_EQ(element("rmi", row.path)->image_flags, row.image_flags)
        << "back to plain restores the flags at load: " << row.path;
  }
}

TEST_P(RmiTest, CodeFourReadsTheSwitchesAsTheyStoodBeforeItLinkedThem) {
  sim().publish_i32("LIGHT_left", 1);
  service("rmi", kServiceLink);
  EXPECT_EQ(hidden_pattern(host(), "rmi"), kPlainShown) << "unlinked on entry: off";
  service("rmi", kServiceLink);
  EXPECT_EQ(hidden_pattern(host(), "rmi"), kBrightShown);
  // An update is enough from here on: once linked, the switch is read afresh without another code
  // 4.
  sim().publish_i32("LIGHT_left", 0);
  update();
  EXPECT_EQ(hidden_pattern(host(), "rmi"), kPlainShown);
}

}  // namespace
