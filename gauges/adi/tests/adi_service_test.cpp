// The ADI service callbacks through Linkage: linking on code 4, and on code 6 the lighting
// variant, the power fallback, the warning pennants and the lamp, for both gauges side by side.
#include <limits>

#include "module/tokens.h"
#include "tests/support/module_test.h"

namespace {

// Drives both gauges through service calls against a simulated host and compares the hidden bits
// of each whole element tree with an expected string of 37 characters. A test sets tokens and
// publishes power and switches, links the gauges with code 4, then updates them, mostly through
// update_both, which also checks what each call asks of the host. The expected strings come from
// tree_pattern, given the variant in view, the state of its face and the lamp. Linking comes first
// wherever a switch must count, because an unlinked switch reads as off.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class AdiServiceTest : public ModuleTest {
 protected:
  // With power these defaults cover every pennant and light the lamp: the signal is nonzero, the
  // lamp level is below zero and the two difference tokens are equal. A test therefore sets only
  // the fields it is about.
  struct Tokens {
    double distance = 5.0;     // 31
    double glideslope = 1.0;   // 44
    double deviation = 0.0;    // 40
    double lamp_level = -1.0;  // 65
    double lamp_614 = 100.0;
    double lamp_615 = 100.0;
  };

  void set_tokens(const Tokens& t) {
    sim().set_token(token::kDistance, t.distance);
    sim().set_token(token::kGlideslopeSignal, t.glideslope);
    sim().set_token(token::kCourseDeviation, t.deviation);
    sim().set_token(token::kLampCondition, t.lamp_level);
    sim().set_token(token::kLampDifferenceA, t.lamp_614);
    sim().set_token(token::kLampDifferenceB, t.lamp_615);
  }

  void switches(int32_t back, int32_t left, int32_t first_officer) {
    sim().publish_i32("LIGHT_back", back);
    sim().publish_i32("LIGHT_left", left);
    sim().publish_i32("LIGHT_FO", first_officer);
  }

  // Code 6 of both gauges, checking what each call asks of the host and that nothing but
  // hidden bits ever changes.
  void update_both() {
    for (const char* name : {"adi1", "adi2"}) {
      // Clearing before each call makes the exact lists below describe that call alone, so an
      // extra request, a missing one or a changed order fails for the gauge at fault.
      sim().clear_logs();
      service(name, kServiceUpdate);
      EXPECT_EQ(sim().refreshed_tokens, (std::vector<uint32_t>{31, 44, 40, 614, 615, 65})) << name;
      EXPECT_EQ(sim().linked_names, std::vector<std::string>{"Electricity"}) << name;
    }
    // The comparison is with the state at load, not with the previous update, so a change that
    // creeps in over many calls is caught too.
    EXPECT_EQ(snapshot_records(), records_at_load_) << "only hidden bits may change";
  }

  void SetUp() override {
    ModuleTest::SetUp();
    // Must be taken before the test body makes its first service call, since update_both treats it
    // as the untouched state.
    records_at_load_ = snapshot_records();
  }

 private:
  std::vector<std::vector<uint8_t>> records_at_load_;
};
INSTANTIATE_FOR_EACH_BUILD(AdiServiceTest);

enum class View { kPlain, kRed, kBright };

// The seven elements under a copy's background, in tree order: localizer scale and pointer,
// glideslope scale and pointer, speed scale and pointer, inclinometer ball ('1' = hidden).
constexpr const char* kAllCovered = "0000000";
// A pennant shows when the scale and pointer that cover it are hidden, so the ones in third and
// fourth place bring the glideslope pennant into view.
constexpr const char* kGsInView = "0011000";
constexpr const char* kLocAndGsInView = "1111000";
// The last place stays 0 because the inclinometer ball is still drawn when power is gone.
constexpr const char* kAllInView = "1111110";  // without power
constexpr const char* kCopyHidden = "1111111";

// The whole tree's hidden bits in tree order: plain background, lamp, plain face, red
// background and face, bright background and face, then the plain, red and bright chains
// (attitude ball, bank pointer, bank bar, pitch bar).
std::string tree_pattern(View view, const char* face, bool lamp_lit) {
  // Only the copy in view gets zeros; the other two have background, face and chain all ones. For
  // kRed with kGsInView and a lit lamp the pieces are 1, 0, 1111111, then 0, 0011000, then 1,
  // 1111111, and last 1111, 0000, 1111.
  const auto background = [&](View copy) { return std::string(view == copy ? "0" : "1"); };
  const auto face_of = [&](View copy) { return std::string(view == copy ? face : kCopyHidden); };
  const auto chain = [&](View copy) { return std::string(view == copy ? "0000" : "1111"); };
  return background(View::kPlain) + (lamp_lit ? "0" : "1") + face_of(View::kPlain) +
         background(View::kRed) + face_of(View::kRed) + background(View::kBright) +
         face_of(View::kBright) + chain(View::kPlain) + chain(View::kRed) + chain(View::kBright);
}

TEST_P(AdiServiceTest, BeforeAnyServiceCallThePlainVariantShowsWithNoPennantAndTheLampDark) {
  const std::string at_load = tree_pattern(View::kPlain, kAllCovered, false);
  // The literal pins the layout that tree_pattern builds, so the other tests can rely on the
  // helper for their expected strings.
  ASSERT_EQ(at_load, "0100000001111111111111111000011111111");
  EXPECT_EQ(hidden_pattern(host(), "adi1"), at_load);
  EXPECT_EQ(hidden_pattern(host(), "adi2"), at_load);
}

TEST_P(AdiServiceTest, CodeFourLinksTheBackLightTheOwnSwitchAndForAdi2TheAutopilotBank) {
  service("adi1", kServiceLink);
  EXPECT_EQ(sim().linked_names, (std::vector<std::string>{"LIGHT_back", "LIGHT_left"}));
  // Without this the list checked for adi2 would still begin with the two names adi1 linked.
  sim().clear_logs();
  service("adi2", kServiceLink);
  EXPECT_EQ(sim().linked_names,
            (std::vector<std::string>{"LIGHT_back", "LIGHT_FO", "AUTOPILOT_bank"}));
  EXPECT_TRUE(sim().refreshed_tokens.empty());
  EXPECT_EQ(hidden_pattern(host(), "adi1"), tree_pattern(View::kPlain, kAllCovered, false));
  EXPECT_EQ(hidden_pattern(host(), "adi2"), tree_pattern(View::kPlain, kAllCovered, false));
}

// The pennant and lamp rows, each run with power under "LIGHT_back" 0 and 1 and without power,
// always with "LIGHT_left" 1 and "LIGHT_FO" 0: adi1 bright, adi2 plain or red.
struct FlagCase {
  const char* what;
  double distance, glideslope, deviation;
  double lamp_level, lamp_614, lamp_615;
  const char* face;  // with power, whatever the variant
  bool lamp_lit;     // with power
};

// The rows spell out these rules: the glideslope pennant shows when the signal equals zero, and
// the localizer pennant only if the distance is also below zero and the deviation equals zero. The
// lamp needs a level below zero and a difference smaller than 5 either way, so 104.9 against 100
// lights it and 105 does not. Minus zero counts as zero, and a NaN difference leaves the lamp
// dark.
TEST_P(AdiServiceTest, PennantsAndLampFollowTheTokensWithPowerAndAllShowWithout) {
  const FlagCase cases[] = {
      {"distance, signal", 5, 1, 7, -1, 100, 100, kAllCovered, true},
      {"distance, no signal", 5, 0, 7, -1, 100, 100, kGsInView, true},
      {"distance 0.0 counts", 0, 0, 0, -1, 100, 100, kGsInView, true},
      {"no distance, signal", -1, 1, 0, -1, 100, 100, kAllCovered, true},
      {"negative signal counts", -1, -1, 0, -1, 100, 100, kAllCovered, true},
      {"deviation 0.001", -1, 0, 0.001, -1, 100, 100, kGsInView, true},
      {"deviation -0.001", -1, 0, -0.001, -1, 100, 100, kGsInView, true},
      {"nothing at all", -1, 0, 0, -1, 100, 100, kLocAndGsInView, true},
      {"-0.0 is no deviation", -0.001, -0.0, -0.0, -1, 100, 100, kLocAndGsInView, true},
      {"NaN distance is not below 0", kNaN, 0, 0, -1, 100, 100, kGsInView, true},
      {"lamp: difference 4.9", 5, 1, 0, -1, 100, 104.9, kAllCovered, true},
      {"lamp: difference 5", 5, 1, 0, -1, 100, 105, kAllCovered, false},
      {"lamp: difference -5", 5, 1, 0, -1, 100, 95, kAllCovered, false},
      {"lamp: difference -4.9", 5, 1, 0, -1, 100, 95.1, kAllCovered, true},
      {"lamp: large difference", -1, 0, 0, -1, 0, 1000, kLocAndGsInView, false},
      {"lamp: level 0", 5, 1, 0, 0, 100, 100, kAllCovered, false},
      {"lamp: level -0.001", 5, 1, 0, -0.001, 100, 100, kAllCovered, true},
      {"lamp: level 5", 5, 1, 0, 5, 100, 102, kAllCovered, false},
      {"lamp: level -0.0", 5, 0, 0, -0.0, 3, 3, kGsInView, false},
      {"lamp: NaN difference", 5, 1, 0, -1, kNaN, 100, kAllCovered, false},
  };
  struct Condition {
    int32_t electricity;
    int32_t back;
  };
  // Power is any nonzero value, which -7 checks. With "LIGHT_back" at 1 and no power, both gauges
  // must still drop to the plain copy.
  const Condition conditions[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}, {-7, 1}};
  switches(0, 1, 0);
  // One link per gauge is enough: the values published inside the loop reach the linked variables,
  // and update_both would fail if an update linked a switch again.
  service("adi1", kServiceLink);
  service("adi2", kServiceLink);
  for (const FlagCase& c : cases) {
    set_tokens({c.distance, c.glideslope, c.deviation, c.lamp_level, c.lamp_614, c.lamp_615});
    for (const Condition& condition : conditions) {
      SCOPED_TRACE(testing::Message() << c.what << ", power " << condition.electricity
                                      << ", LIGHT_back " << condition.back);
      sim().publish_i32("Electricity", condition.electricity);
      sim().publish_i32("LIGHT_back", condition.back);
      update_both();
      const bool power = condition.electricity != 0;
      // The first officer's switch stays 0 here, so adi2 never turns bright and depends on the
      // back light alone.
      const View adi2_view = power && condition.back == 1 ? View::kRed : View::kPlain;
      EXPECT_EQ(hidden_pattern(host(), "adi1"),
                power ? tree_pattern(View::kBright, c.face, c.lamp_lit)
                      : tree_pattern(View::kPlain, kAllInView, false));
      EXPECT_EQ(hidden_pattern(host(), "adi2"),
                power ? tree_pattern(adi2_view, c.face, c.lamp_lit)
                      : tree_pattern(View::kPlain, kAllInView, false));
    }
  }
}

struct VariantCase {
  int32_t electricity;
  int32_t back, left, first_officer;
  View adi1, adi2;
};

// With power, the gauge's own switch at exactly 1 gives bright and wins over the back light;
// failing that, a back light of exactly 1 gives red, and anything else plain. So back 1, left 0,
// FO 1 makes adi1 red and adi2 bright, while 2 on all three leaves both plain. The last two rows
// repeat earlier ones to show that a variant also goes away again.
TEST_P(AdiServiceTest, EachGaugeShowsTheVariantOfItsOwnSwitchOnlyWithPower) {
  using enum View;
  // clang-format off
  const VariantCase cases[] = {
      // power, back, left, FO: adi1, adi2
      {1, 0, 1, 0, kBright, kPlain},   {1, 1, 1, 0, kBright, kRed},
      {1, 1, 0, 1, kRed, kBright},     {1, 0, 0, 1, kPlain, kBright},
      {1, 1, 0, 0, kRed, kRed},        {1, 0, 0, 0, kPlain, kPlain},
      {1, 1, 2, 2, kRed, kRed},        {1, 2, 2, 2, kPlain, kPlain},
      {1, -1, 1, 1, kBright, kBright}, {0, 1, 1, 1, kPlain, kPlain},
      {0, 1, 0, 0, kPlain, kPlain},    {5, 1, 1, 0, kBright, kRed},
      {1, 0, 1, 0, kBright, kPlain},   {1, 0, 0, 0, kPlain, kPlain},
  };
  // clang-format on
  Tokens lit_lamp_and_no_localizer;
  // Together with the default deviation of 0.0 this puts the localizer and glideslope pennants in
  // view, a face that differs from the one without power.
  lit_lamp_and_no_localizer.distance = -1.0;
  lit_lamp_and_no_localizer.glideslope = 0.0;
  set_tokens(lit_lamp_and_no_localizer);
  switches(0, 0, 0);
  service("adi1", kServiceLink);
  service("adi2", kServiceLink);
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.electricity << " back " << c.back << " left "
                                    << c.left << " FO " << c.first_officer);
    sim().publish_i32("Electricity", c.electricity);
    switches(c.back, c.left, c.first_officer);
    update_both();
    const bool power = c.electricity != 0;
    const char* face = power ? kLocAndGsInView : kAllInView;
    EXPECT_EQ(hidden_pattern(host(), "adi1"), tree_pattern(c.adi1, face, power));
    EXPECT_EQ(hidden_pattern(host(), "adi2"), tree_pattern(c.adi2, face, power));
  }
}

TEST_P(AdiServiceTest, WithoutElectricityPublishedTheGaugesFallBackToPlainWithAllPennants) {
  switches(1, 1, 1);
  // With power these tokens would cover every pennant and light the lamp, so the result below can
  // only come from the missing power value.
  set_tokens({});
  service("adi1", kServiceLink);
  service("adi2", kServiceLink);
  update_both();
  EXPECT_EQ(hidden_pattern(host(), "adi1"), tree_pattern(View::kPlain, kAllInView, false));
  EXPECT_EQ(hidden_pattern(host(), "adi2"), tree_pattern(View::kPlain, kAllInView, false));
}

TEST_P(AdiServiceTest, SwitchesReadOffUntilLinkedAndTheBackLightLinkServesBothGauges) {
  switches(1, 1, 1);
  sim().publish_i32("Electricity", 1);
  set_tokens({});
  update_both();
  EXPECT_EQ(hidden_pattern(host(), "adi1"), tree_pattern(View::kPlain, kAllCovered, true));
  EXPECT_EQ(hidden_pattern(host(), "adi2"), tree_pattern(View::kPlain, kAllCovered, true));
  service("adi1", kServiceLink);
  // Only adi1 has been linked, yet adi2 turns red, because both gauges read the same back light
  // variable.
  update_both();
  EXPECT_EQ(hidden_pattern(host(), "adi1"), tree_pattern(View::kBright, kAllCovered, true));
  EXPECT_EQ(hidden_pattern(host(), "adi2"), tree_pattern(View::kRed, kAllCovered, true))
      << "\"LIGHT_FO\" is still unlinked";
}

TEST_P(AdiServiceTest, EachGaugeWritesOnlyItsOwnTree) {
  switches(1, 1, 1);
  sim().publish_i32("Electricity", 1);
  Tokens no_signal;
  no_signal.glideslope = 0.0;
  set_tokens(no_signal);
  service("adi1", kServiceLink);
  service("adi2", kServiceLink);
  // Taken after linking but before any update, so a write to adi2's hidden bits during adi1's
  // update would show.
  const std::string at_load = hidden_pattern(host(), "adi2");
  service("adi1", kServiceUpdate);
  EXPECT_EQ(hidden_pattern(host(), "adi1"), tree_pattern(View::kBright, kGsInView, true));
  EXPECT_EQ(hidden_pattern(host(), "adi2"), at_load);
  service("adi2", kServiceUpdate);
  EXPECT_EQ(hidden_pattern(host(), "adi2"), tree_pattern(View::kBright, kGsInView, true));
}

}  // namespace
