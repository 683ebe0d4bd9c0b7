// The 32-bit named variables at their integer extremes. A light switch is on only at exactly
// 1, "Electricity" and "FlightDirector" are on at any value but 0, and nothing else is done
// with their values: so a whole panel run with a variable at an extreme must show exactly
// what the same run shows with that variable at the 0 or 1 it stands for, in every hidden
// bit, every callback value and every event of every gauge.
#include "hostile_values.h"
#include "module/service_codes.h"
#include "module/tokens.h"
#include "panel_driver.h"
#include "tests/support/module_test.h"

using host::SentEvent;

namespace {

using namespace hostile;

struct NamedSwitch {
  const char* name;
  bool on_at_any_non_zero;  // power and flight director; a light switch is on at 1 only
};

// clang-format off
const NamedSwitch kSwitches[] = {
    {"LIGHT_back", false}, {"LIGHT_left", false},  {"LIGHT_FO", false},
    {"Electricity", true}, {"FlightDirector", true},
};
// clang-format on

int32_t stands_for(const NamedSwitch& named, int32_t value) {
  if (named.on_at_any_non_zero) return value != 0 ? 1 : 0;
  return value == 1 ? 1 : 0;
}

// Every named variable at a value where each switch shows in the panel: the back light on
// and the own switches off, so either own switch turning on changes the variant; power and
// flight director on.
// clang-format off
const std::pair<const char*, int32_t> kBaseSwitches[] = {
    {"LIGHT_back", 1}, {"LIGHT_left", 0},  {"LIGHT_FO", 0},
    {"Electricity", 1}, {"FlightDirector", 1},
};
// clang-format on

// A flight on a localizer and glideslope, so that every callback and flag depends on power.
// clang-format off
const std::pair<uint32_t, double> kTokens[] = {
    {token::kDistance, 12.5},        {token::kCommonBearing, 200},
    {token::kCourseDeviation, 3},    {token::kGlideslopeDeviation, 20},
    {token::kGlideslopeSignal, 1},   {token::kCourse, 45},
    {token::kRmiBearing2, 300},      {token::kSpeed, 250},
    {token::kLampCondition, -1},     {token::kInclinometer, 2},
    {token::kTurnRate, 300},         {token::kPitch, 5},
    {token::kBank, 10},              {token::kHeading, 90},
    {token::kHeadingBug, 120},       {token::kReferenceSpeed, 240},
    {token::kCoordWindow, 1},        {token::kRmiBearing1, 100},
    {token::kLampDifferenceA, 100},  {token::kLampDifferenceB, 102},
    {token::kFdPitchCommand, 12},    {token::kFdBankCommand, 20},
    {token::kToFrom, 1},
};
// clang-format on
constexpr double kAutopilotBank = 25.0;
constexpr int kFrames = 3;

// What the panel showed and did in one run.
struct PanelRun {
  std::vector<std::string> hidden;  // every gauge's hidden bits after each frame
  std::vector<double> values;       // every callback's value in each frame
  std::vector<SentEvent> events;    // from a click on every knob
};

// Index of the first value that differs, or the size when none does.
size_t first_difference(const std::vector<double>& a, const std::vector<double>& b) {
  size_t i = 0;
  while (i < a.size() && same_float(a[i], b[i])) ++i;
  return i;
}

class NamedExtremesTest : public ModuleTest {
 protected:
  // A module loaded afresh, run for a few frames with one named variable at `value`, then
  // every knob clicked once.
  PanelRun run_with(const char* name, int32_t value) {
    reload_module();
    for (const auto& [token, token_value] : kTokens) sim().set_token(token, token_value);
    for (const auto& [switch_name, base] : kBaseSwitches) sim().publish_i32(switch_name, base);
    sim().publish_i32(name, value);
    sim().publish_f64("AUTOPILOT_bank", kAutopilotBank);

    PanelDriver panel(host());
    PanelRun run;
    panel.service_all(kServiceLink);
    for (int frame = 0; frame < kFrames; ++frame) {
      const std::vector<double>& values = panel.frame();
      run.values.insert(run.values.end(), values.begin(), values.end());
      for (GaugeHeader* gauge : panel.gauges()) {
        run.hidden.push_back(hidden_pattern(host(), gauge->name));
      }
    }
    for (const MouseAction& action : panel.mouse_actions()) panel.click(action);
    run.events = sim().events;
    return run;
  }
};
INSTANTIATE_FOR_EACH_BUILD(NamedExtremesTest);

TEST_P(NamedExtremesTest, EachExtremeActsExactlyAsTheOffOrOnItStandsFor) {
  for (const NamedSwitch& named : kSwitches) {
    const PanelRun as_off = run_with(named.name, 0);
    const PanelRun as_on = run_with(named.name, 1);
    ASSERT_TRUE(as_off.hidden != as_on.hidden || as_off.values != as_on.values)
        << named.name << " must show in the panel";
    for (int32_t value : kIntegers) {
      SCOPED_TRACE(testing::Message() << named.name << " = " << value);
      const PanelRun& expected = stands_for(named, value) ? as_on : as_off;
      const PanelRun run = run_with(named.name, value);
      EXPECT_EQ(run.hidden, expected.hidden);
      ASSERT_EQ(run.values.size(), expected.values.size());
      const size_t differing = first_difference(run.values, expected.values);
      EXPECT_EQ(differing, run.values.size())
          << "callback value " << differing << " of the run differs";
      EXPECT_TRUE(run.events == expected.events) << "the knobs sent other events";
    }
  }
}

}  // namespace
