// The HSI service callbacks: linking on code 4, and on code 6 the refresh order, the lighting
// copy chosen by the switches alone and the warning indications by signal and power, written
// afresh into all 51 hidden bits of the gauge's own tree.
#include <algorithm>
#include <cmath>
#include <limits>

#include "gauges/hsi/tests/hsi_test_support.h"
#include "module/tokens.h"
#include "tests/support/module_test.h"

namespace {

using namespace hsi_test;

class HsiServiceTest : public ModuleTest {
 protected:
  // The switches exist before code 4 links them, as the panel's other modules publish them.
  void publish_switches_and_link(int32_t back, int32_t left, int32_t first_officer) {
    sim().publish_i32("LIGHT_back", back);
    sim().publish_i32("LIGHT_left", left);
    sim().publish_i32("LIGHT_FO", first_officer);
    for (const char* name : kGauges) service(name, kServiceLink);
  }

  // The three values that decide the warnings. Power is left out because it is published by name,
  // not set as a token.
  void set_signals(double distance, double glideslope, double deviation) {
    sim().set_token(token::kDistance, distance);
    sim().set_token(token::kGlideslopeSignal, glideslope);
    sim().set_token(token::kCourseDeviation, deviation);
  }
};
INSTANTIATE_FOR_EACH_BUILD(HsiServiceTest);

TEST_P(HsiServiceTest, CodeFourLinksTheBackLightThenTheGaugesOwnSwitch) {
  const auto records_at_load = snapshot_records();
  service("hsi1", kServiceLink);
  EXPECT_EQ(sim().linked_names, (std::vector<std::string>{"LIGHT_back", "LIGHT_left"}));
  // Without this the second list would still begin with the names linked for hsi1.
  sim().clear_logs();
  service("hsi2", kServiceLink);
  EXPECT_EQ(sim().linked_names, (std::vector<std::string>{"LIGHT_back", "LIGHT_FO"}));
  EXPECT_TRUE(sim().refreshed_tokens.empty() && sim().events.empty());
  EXPECT_EQ(snapshot_records(), records_at_load);
  // Linking must leave the hidden bits alone: the plain copy stays in view with its three warning
  // elements hidden, although no update has run yet.
  const std::string at_load =
      hidden_pattern_for(Copy::kPlain, {"hsi_dme_shutter", "hsi_glideslope_flag", "hsi_nav_flag"});
  for (const char* name : kGauges) EXPECT_EQ(hidden_pattern(host(), name), at_load);
}

// The token order is compared exactly, so reordering the refreshes fails here. Power is linked
// again on each update rather than once at code 4, and neither the refreshes nor the link may
// depend on whether it is on.
TEST_P(HsiServiceTest, CodeSixRefreshesItsSixTokensInOrderThenLinksPower) {
  for (int32_t electricity : {0, 1}) {
    sim().publish_i32("Electricity", electricity);
    for (const char* name : kGauges) {
      sim().clear_logs();
      service(name, kServiceUpdate);
      EXPECT_EQ(sim().refreshed_tokens, (std::vector<uint32_t>{31, 44, 40, 84, 107, 45})) << name;
      EXPECT_EQ(sim().linked_names, std::vector<std::string>{"Electricity"}) << name;
      EXPECT_TRUE(sim().events.empty());
    }
  }
}

// Switch settings and the copy each gauge then shows.
struct VariantCase {
  // The gauge's own switch wins: exactly 1 there gives the bright copy. Otherwise a back light of
  // exactly 1 gives red, and anything else plain. Values such as 2 or -1 do not count as on, so
  // back 1 with left 2 shows hsi1 in red.
  int32_t back;
  int32_t left;
  int32_t first_officer;
  Copy hsi1;
  Copy hsi2;
};

const VariantCase kVariantCases[] = {
    {0, 0, 0, Copy::kPlain, Copy::kPlain},    {1, 0, 0, Copy::kRed, Copy::kRed},
    {1, 1, 0, Copy::kBright, Copy::kRed},     {0, 1, 0, Copy::kBright, Copy::kPlain},
    {0, 0, 1, Copy::kPlain, Copy::kBright},   {1, 1, 1, Copy::kBright, Copy::kBright},
    {1, 2, 2, Copy::kRed, Copy::kRed},        {2, 2, 2, Copy::kPlain, Copy::kPlain},
    {-1, 1, -1, Copy::kBright, Copy::kPlain},
};

// Which warning indications stand in view, with power.
struct WarningCase {
  // The glideslope flag stands when the signal equals 0 and the shutter when the distance is below
  // 0. The nav flag needs both of these and a deviation equal to 0, so -1, 0, 3 shows the first
  // two without it.
  double distance;
  double glideslope;
  double deviation;
  bool glideslope_flag;
  bool dme_shutter;
  bool nav_flag;
};

const double kNan = std::numeric_limits<double>::quiet_NaN();

const WarningCase kWarningCases[] = {
    {5, 1, 0, false, false, false},
    {5, 0, 0, true, false, false},
    {-1, 1, 0, false, true, false},
    {-1, 0, 3, true, true, false},
    {-1, 0, 0, true, true, true},
    {-1, 0, 0.001, true, true, false},
    {-1, 0, -0.001, true, true, false},
    {0.0, 0, 0, true, false, false},     // distance 0.0 is a distance
    {-0.0, 1, 0, false, false, false},   // and so is -0.0
    {-1, -0.0, -0.0, true, true, true},  // -0.0 equals 0.0
    {-0.001, 0.5, 0, false, true, false},
    {kNan, kNan, kNan, false, false, false},  // NaN is neither below 0 nor equal to 0
    {12.5, -3, 7, false, false, false},
};

// Electricity values: any non-zero value is power.
const std::pair<int32_t, bool> kPowerCases[] = {{1, true}, {0, false}, {-7, true}};

// The table says what is in view, while the pattern wants what is hidden, hence the negations.
// Without power nothing is added and all three warnings stand, whatever the signals. With power
// the row -1, 0, 3 hides only the nav flag. The order of the names does not matter, as each is
// looked up by its row.
std::string expected_pattern(Copy shown, bool power, const WarningCase& w) {
  std::vector<std::string> hidden;
  if (power && !w.glideslope_flag) hidden.push_back("hsi_glideslope_flag");
  if (power && !w.dme_shutter) hidden.push_back("hsi_dme_shutter");
  if (power && !w.nav_flag) hidden.push_back("hsi_nav_flag");
  return hidden_pattern_for(shown, hidden);
}

TEST_P(HsiServiceTest, CodeSixShowsOneCopyWithItsWarningsByTheDecisionTable) {
  // Linked once for all cases: the switch values published later must reach the module through
  // these links.
  publish_switches_and_link(0, 0, 0);
  const auto records_at_load = snapshot_records();
  const auto run_case = [&](const VariantCase& v, const std::pair<int32_t, bool>& p,
                            const WarningCase& w) {
    sim().publish_i32("LIGHT_back", v.back);
    sim().publish_i32("LIGHT_left", v.left);
    sim().publish_i32("LIGHT_FO", v.first_officer);
    sim().publish_i32("Electricity", p.first);
    set_signals(w.distance, w.glideslope, w.deviation);
    // Both gauges are updated before either is checked, so a write by hsi2 into the tree of hsi1
    // would show as well.
    for (const char* name : kGauges) service(name, kServiceUpdate);
    SCOPED_TRACE(testing::Message()
                 << "back " << v.back << " left " << v.left << " FO " << v.first_officer
                 << " power " << p.first << " distance " << w.distance << " glideslope "
                 << w.glideslope << " deviation " << w.deviation);
    EXPECT_EQ(hidden_pattern(host(), "hsi1"), expected_pattern(v.hsi1, p.second, w));
    EXPECT_EQ(hidden_pattern(host(), "hsi2"), expected_pattern(v.hsi2, p.second, w));
    EXPECT_EQ(snapshot_records(), records_at_load) << "only hidden bits may change";
  };
  // Forwards and backwards: each call writes every bit afresh, whatever came before.
  for (const VariantCase& v : kVariantCases) {
    for (const auto& p : kPowerCases) {
      for (const WarningCase& w : kWarningCases) run_case(v, p, w);
    }
  }
  // Here power is the innermost loop, so it changes between calls while switches and signals stay
  // the same. A bit that is set but never cleared again would show in one of the two passes.
  for (auto v = std::rbegin(kVariantCases); v != std::rend(kVariantCases); ++v) {
    for (auto w = std::rbegin(kWarningCases); w != std::rend(kWarningCases); ++w) {
      for (const auto& p : kPowerCases) run_case(*v, p, *w);
    }
  }
}

TEST_P(HsiServiceTest, SwitchingCopiesHidesTheOldOneWholeInTheSameCall) {
  publish_switches_and_link(0, 1, 0);
  service("hsi1", kServiceUpdate);  // no power: every warning of the bright copy in view
  EXPECT_EQ(hidden_pattern(host(), "hsi1"), hidden_pattern_for(Copy::kBright, {}));
  sim().publish_i32("LIGHT_left", 0);
  sim().publish_i32("Electricity", 1);
  set_signals(10, 1, 0);
  // Copy, power and signals all change before this one call, which has to clear the bits of the
  // plain copy and set those of the whole bright one.
  service("hsi1", kServiceUpdate);
  EXPECT_EQ(
      hidden_pattern(host(), "hsi1"),
      hidden_pattern_for(Copy::kPlain, {"hsi_dme_shutter", "hsi_glideslope_flag", "hsi_nav_flag"}));
  // Two raw flag words besides the pattern: the bright glideslope flag was in view after the first
  // call and is now hidden, while the root, which is the plain copy's background, has gone the
  // other way.
  EXPECT_EQ(element("hsi1", "R.2.0.0.0.0.0.7.0")->image_flags, 0x40000007u) << "bright GS flag";
  EXPECT_EQ(element("hsi1", "R")->image_flags, 0x1u);
}

TEST_P(HsiServiceTest, EachGaugeWritesOnlyItsOwnTree) {
  publish_switches_and_link(1, 0, 0);
  // Taken after linking. With the back light on, an update of hsi2 would turn it red, so an
  // unchanged pattern shows that the call for hsi1 did not reach it.
  const std::string hsi2_before = hidden_pattern(host(), "hsi2");
  service("hsi1", kServiceUpdate);
  EXPECT_EQ(hidden_pattern(host(), "hsi1"), hidden_pattern_for(Copy::kRed, {}));
  EXPECT_EQ(hidden_pattern(host(), "hsi2"), hsi2_before);
}

// The first gauge is neither linked nor updated here, so hsi2 must get its switch, power and
// signals by its own calls alone.
TEST_P(HsiServiceTest, HsiTwoWorksWithoutHsiOne) {
  sim().publish_i32("LIGHT_FO", 1);
  sim().publish_i32("Electricity", 1);
  set_signals(20, 1, 0);
  service("hsi2", kServiceLink);
  service("hsi2", kServiceUpdate);
  EXPECT_EQ(hidden_pattern(host(), "hsi2"),
            hidden_pattern_for(Copy::kBright,
                               {"hsi_dme_shutter", "hsi_glideslope_flag", "hsi_nav_flag"}));
}

// The inputs are chosen so that a wrong read shows: linked switches would give the bright copy,
// and with power these signals would hide all three warnings.
TEST_P(HsiServiceTest, UnlinkedSwitchesAndPowerReadZero) {
  sim().publish_i32("LIGHT_back", 1);
  sim().publish_i32("LIGHT_left", 1);
  set_signals(20, 1, 0);
  service("hsi1", kServiceUpdate);  // switches never linked, "Electricity" not published
  EXPECT_EQ(hidden_pattern(host(), "hsi1"), hidden_pattern_for(Copy::kPlain, {}))
      << "plain copy, and without power every warning in view";
}

}  // namespace
