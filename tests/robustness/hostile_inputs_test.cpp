// Every update callback and every knob of every gauge in Linkage, driven with hostile values:
// each input of the simulator at once NaN, an infinity, a signed zero or a huge value, and the
// 32-bit named variables at their integer extremes. Nothing may crash or trip a sanitizer,
// and every result must be the defined one. The tables name each callback by one element
// that carries it; every other element carrying the same callback must agree.
//
// The rules behind the tables: a comparison with NaN is false, so a limit "above the top:
// top; at or above the bottom: v; else bottom" gives the bottom for NaN; truncation to whole
// units gives 0 for NaN, for the infinities and for anything of 2^63 or more; values outside
// an element's range are returned as computed, NaN included.
#include <map>

#include "bench/host/element_access.h"
#include "bench/host/entry_control_word.h"
#include "hostile_values.h"
#include "panel_driver.h"
#include "tests/support/module_test.h"

using host::Axis;

namespace {

using namespace hostile;

// Columns of the tables below: the value every token and "AUTOPILOT_bank" hold.
const char* const kColumnNames[kFloatCount] = {"NaN", "+inf",  "-inf",  "+0",
                                               "-0",  "1e300", "-1e300"};

enum class State {
  kNone,       // every element carrying the callback returns the value
  kFirstCall,  // the callback moves a shared state: the value is that of its first call
};

struct CallbackRow {
  const char* name;
  const char* gauge;  // where one element carrying it stands
  const char* path;
  Axis axis;
  State state;
  double values[kFloatCount];  // NaN, +inf, -inf, +0, -0, 1e300, -1e300
};

// With "Electricity" and "FlightDirector" 1, the light switches unpublished, and one frame:
// service code 6 to each gauge, then its callbacks in tree order.
// clang-format off
const CallbackRow kCallbackRows[] = {
    // Limits: NaN takes the lower end, the sign of a zero is kept.
    {"adi_pitch_offset", "adi1", "R.3", Axis::kY, State::kNone,
     {-35, 35, -35, 0.0, -0.0, 35, -35}},
    {"adi_bank_angle", "adi1", "R.3.0", Axis::kValue, State::kNone,
     {-90, 90, -90, 0.0, -0.0, 90, -90}},
    // Signal 0.0 (of either sign) parks at 0.0; any other signal gives deviation + 140.
    {"adi_glideslope_position", "adi1", "R.0.1.0", Axis::kY, State::kNone,
     {kNaN, kInf, -kInf, 0.0, 0.0, kHuge, -kHuge}},
    // Speed and difference both truncate to 0.
    {"adi_speed_deviation", "adi1", "R.0.2.0", Axis::kY, State::kNone, {0, 0, 0, 0, 0, 0, 0}},
    // Command minus attitude: NaN (inf - inf too) limits to the lower end, one step of 3 from
    // 0.0; equal finite values give 0.0.
    {"adi_fd_pitch_position", "adi1", "R.3.0.0.0", Axis::kY, State::kFirstCall,
     {-3, -3, -3, 0.0, 0.0, 0.0, 0.0}},
    {"adi_fd_bank_position", "adi1", "R.3.0.0", Axis::kX, State::kFirstCall,
     {-3, -3, -3, 0.0, 0.0, 0.0, 0.0}},
    // 360 - wrap(heading): the single wrap step leaves the infinities and 1e300 where they are.
    {"hsi_card_angle", "hsi1", "R.0", Axis::kValue, State::kNone,
     {kNaN, -kInf, kInf, 360, 360, -kHuge, kHuge}},
    // wrap(course - heading) with both the same: inf - inf is NaN.
    {"hsi_course_angle", "hsi1", "R.0.0.0", Axis::kValue, State::kNone,
     {kNaN, kNaN, kNaN, 0.0, 0.0, 0.0, 0.0}},
    {"hsi_heading_bug_angle", "hsi1", "R.0.0.0.0", Axis::kValue, State::kNone,
     {kNaN, kNaN, kNaN, 0.0, 0.0, 0.0, 0.0}},
    // Token 853 NaN is neither 0.0 nor below it: "to", the angle unchanged.
    {"hsi_to_from_angle", "hsi1", "R.0.0", Axis::kValue, State::kNone,
     {kNaN, kNaN, kNaN, 90, 90, 0.0, 180}},
    {"hsi_deviation_offset", "hsi1", "R.0.0.0.0.0", Axis::kX, State::kNone,
     {kNaN, kInf, -kInf, 0.0, -0.0, kHuge * 0.53, -kHuge * 0.53}},
    // One step of 10 from 0: toward -inf and -1e300 down, every other value up (NaN fails
    // every comparison; no signal climbs).
    {"hsi_glideslope_position", "hsi1", "R.0.0.0.0.0.7", Axis::kY, State::kFirstCall,
     {10, 10, -10, 10, 10, 10, -10}},
    // Ten times the value truncates to 0: every drum shows its 0.
    {"hsi_drum_ones", "hsi1", "R.0.0.0.0.0.0", Axis::kY, State::kNone,
     {10, 10, 10, 10, 10, 10, 10}},
    {"hsi_drum_tens", "hsi1", "R.0.0.0.0.0.1", Axis::kY, State::kNone,
     {10, 10, 10, 10, 10, 10, 10}},
    {"hsi_drum_hundreds", "hsi1", "R.0.0.0.0.0.2", Axis::kY, State::kNone,
     {10, 10, 10, 10, 10, 10, 10}},
    {"coord_turn_value", "coord1", "R.2", Axis::kValue, State::kNone,
     {-900, 900, -900, 0.0, -0.0, 900, -900}},
    // One powered step from 0: the difference to the target, brought within half a turn,
    // decides. NaN fails every test and steps down 10, normalised to 350; an infinite or huge
    // difference steps 10 its way. Card target 360 - heading, pointers bearing - 90.
    {"rmi_card_value", "rmi", "R.2", Axis::kValue, State::kNone,
     {350, 350, 10, 0.0, 0.0, 350, 10}},
    {"rmi_pointer_1_value", "rmi", "R.2.0", Axis::kValue, State::kNone,
     {350, 10, 350, 350, 350, 10, 350}},
    {"rmi_pointer_2_value", "rmi", "R.2.0.0", Axis::kValue, State::kNone,
     {350, 10, 350, 350, 350, 10, 350}},
    {"rmi_selector_1_value", "rmi", "R.0", Axis::kValue, State::kNone, {0, 0, 0, 0, 0, 0, 0}},
    {"rmi_selector_2_value", "rmi", "R.1", Axis::kValue, State::kNone, {1, 1, 1, 1, 1, 1, 1}},
};
// clang-format on

struct IndicationRow {
  const char* name;
  const char* path;  // in the plain copy, which shows while no light switch is published
  bool hidden[kFloatCount];
};

// The warning indications the service callbacks set in the same frame, in both gauges of
// each pair. Distance below 0.0 and glideslope equal to 0.0 decide; NaN is neither, and no
// single value is both, so the localizer pennant and the NAV flag never come into view. The
// lamp needs a level below 0.0 and a difference of the two lamp tokens within 5: only
// -1e300 has both (inf - inf is NaN).
const IndicationRow kAdiIndications[] = {
    {"localizer scale", "R.0.0", {false, false, false, false, false, false, false}},
    {"glideslope scale", "R.0.1", {false, false, false, true, true, false, false}},
    {"lamp", "R.0", {true, true, true, true, true, true, false}},
};
const IndicationRow kHsiIndications[] = {
    {"glideslope flag", "R.0.0.0.0.0.7.0", {true, true, true, false, false, true, true}},
    {"distance shutter", "R.0.0.0.0.0.6", {true, true, false, true, true, true, false}},
    {"NAV flag", "R.0.0.0.0.0.8", {true, true, true, true, true, true, true}},
};

struct KnobRow {
  const char* name;
  const char* gauge;
  int32_t x, y;    // a gauge pixel inside its action
  uint32_t token;  // the value it steps, at the hostile value before each click
  uint32_t event;  // the key event it sends; kNoEvent for a knob that sends none
  int32_t sent[kFloatCount];
};

constexpr uint32_t kNoEvent = 0;

// No whole degree for a non-finite or huge value: 0 is sent. The zeros step and wrap.
const KnobRow kKnobRows[] = {
    {"hsi_course_down_10", "hsi1", 40, 310, 45, 0x100b4, {0, 0, 0, 350, 350, 0, 0}},
    {"hsi_course_up_10", "hsi1", 62, 310, 45, 0x100b4, {0, 0, 0, 10, 10, 0, 0}},
    {"hsi_course_down_1", "hsi1", 40, 332, 45, 0x100b4, {0, 0, 0, 359, 359, 0, 0}},
    {"hsi_course_up_1", "hsi1", 62, 332, 45, 0x100b4, {0, 0, 0, 1, 1, 0, 0}},
    {"hsi_heading_bug_down_10", "hsi1", 235, 310, 107, 0x101fa, {0, 0, 0, 350, 350, 0, 0}},
    {"hsi_heading_bug_up_10", "hsi1", 257, 310, 107, 0x101fa, {0, 0, 0, 10, 10, 0, 0}},
    {"hsi_heading_bug_down_1", "hsi1", 235, 332, 107, 0x101fa, {0, 0, 0, 359, 359, 0, 0}},
    {"hsi_heading_bug_up_1", "hsi1", 257, 332, 107, 0x101fa, {0, 0, 0, 1, 1, 0, 0}},
    // The selector knobs read nothing and send nothing, whatever the simulator holds.
    {"rmi_left_knob_click", "rmi", 30, 180, 0, kNoEvent, {}},
    {"rmi_right_knob_click", "rmi", 206, 180, 0, kNoEvent, {}},
};

// Each table column runs on a module loaded afresh, so shared states start from load.
class HostileInputsTest : public ModuleTest {
 protected:
  // Every token and "AUTOPILOT_bank" at the value; power and flight director on.
  void feed(double value) {
    for (uint32_t token = 0; token < kTokenCount; ++token) sim().set_token(token, value);
    sim().publish_f64("AUTOPILOT_bank", value);
    sim().publish_i32("Electricity", 1);
    sim().publish_i32("FlightDirector", 1);
  }

  std::map<UpdateCallback, const CallbackRow*> rows_by_callback() {
    std::map<UpdateCallback, const CallbackRow*> rows;
    for (const CallbackRow& row : kCallbackRows) {
      rows[host::update_callback(element(row.gauge, row.path), row.axis)] = &row;
    }
    return rows;
  }

  static std::map<MouseHandler, const KnobRow*> rows_by_handler(const PanelDriver& panel) {
    std::map<MouseHandler, const KnobRow*> rows;
    for (const KnobRow& row : kKnobRows) {
      rows[panel.action_at(row.gauge, row.x, row.y).entry->handler] = &row;
    }
    return rows;
  }
};
INSTANTIATE_FOR_EACH_BUILD(HostileInputsTest);

std::string site_name(const UpdateSite& site) {
  return std::string(site.gauge->name) + " " + site.path + " " + host::axis_name(site.axis);
}

TEST_P(HostileInputsTest, EveryCallbackAndKnobInLinkageHasItsRowInTheTables) {
  PanelDriver panel(host());
  const auto callbacks = rows_by_callback();
  ASSERT_EQ(callbacks.size(), std::size(kCallbackRows)) << "two rows name the same callback";
  for (const UpdateSite& site : panel.update_sites()) {
    EXPECT_TRUE(callbacks.count(site.callback)) << "no row for the callback of " << site_name(site);
  }
  const auto handlers = rows_by_handler(panel);
  ASSERT_EQ(handlers.size(), std::size(kKnobRows)) << "two rows name the same handler";
  for (const MouseAction& action : panel.mouse_actions()) {
    EXPECT_TRUE(handlers.count(action.entry->handler))
        << "no row for the handler at " << action.gauge->name << " " << action.left << ","
        << action.top;
  }
}

TEST_P(HostileInputsTest, EveryCallbackGivesItsDefinedValueWhenEveryInputIsHostile) {
  for (int column = 0; column < kFloatCount; ++column) {
    SCOPED_TRACE(std::string("every input ") + kColumnNames[column]);
    reload_module();
    const auto rows = rows_by_callback();
    PanelDriver panel(host());
    feed(kFloats[column]);
    const std::vector<double>& values = panel.frame();
    std::map<UpdateCallback, bool> called;
    for (size_t i = 0; i < values.size(); ++i) {
      const UpdateSite& site = panel.update_sites()[i];
      const auto row = rows.find(site.callback);
      if (row == rows.end()) continue;  // reported by the coverage test
      const bool first_call = !called[site.callback];
      called[site.callback] = true;
      if (row->second->state == State::kFirstCall && !first_call) continue;
      const double expected = row->second->values[column];
      EXPECT_TRUE(same_float(values[i], expected))
          << row->second->name << " at " << site_name(site) << ": " << values[i] << ", expected "
          << expected;
    }
  }
}

TEST_P(HostileInputsTest, EveryServiceCallbackShowsItsDefinedIndicationsWhenEveryInputIsHostile) {
  const struct {
    std::initializer_list<const char*> gauges;
    const IndicationRow* rows;
    size_t count;
  } instruments[] = {
      {{"adi1", "adi2"}, kAdiIndications, std::size(kAdiIndications)},
      {{"hsi1", "hsi2"}, kHsiIndications, std::size(kHsiIndications)},
  };
  for (int column = 0; column < kFloatCount; ++column) {
    SCOPED_TRACE(std::string("every input ") + kColumnNames[column]);
    feed(kFloats[column]);
    PanelDriver(host()).frame();
    for (const auto& instrument : instruments) {
      for (const char* gauge_name : instrument.gauges) {
        for (size_t row = 0; row < instrument.count; ++row) {
          const IndicationRow& indication = instrument.rows[row];
          EXPECT_EQ((element(gauge_name, indication.path)->image_flags & kHidden) != 0,
                    indication.hidden[column])
              << gauge_name << " " << indication.name;
        }
      }
    }
  }
}

TEST_P(HostileInputsTest, EveryKnobSendsItsDefinedValueWhenItsInputIsHostile) {
  for (int column = 0; column < kFloatCount; ++column) {
    SCOPED_TRACE(std::string("every input ") + kColumnNames[column]);
    reload_module();
    PanelDriver panel(host());
    const auto rows = rows_by_handler(panel);
    feed(kFloats[column]);
    panel.frame();
    for (const MouseAction& action : panel.mouse_actions()) {
      const auto row = rows.find(action.entry->handler);
      if (row == rows.end()) continue;  // reported by the coverage test
      const KnobRow& knob = *row->second;
      sim().set_token(knob.token, kFloats[column]);  // the previous click's event set it
      sim().clear_logs();
      EXPECT_EQ(panel.click(action), 0);
      if (knob.event == kNoEvent) {
        EXPECT_TRUE(sim().events.empty()) << knob.name;
        continue;
      }
      SCOPED_TRACE(std::string(knob.name) + " of " + action.gauge->name);
      ASSERT_EQ(sim().events.size(), 1u);
      EXPECT_EQ(sim().events[0].event, knob.event);
      EXPECT_EQ(sim().events[0].value, knob.sent[column]);
    }
  }
}

// The host's own exception flags, raised by its arithmetic before it calls, come back as it
// had them; those the module raises on the hostile values do not come back at all, so a host
// whose word unmasks them (the suite's run under 0x0272) does not fault. HostSession checks
// every call for both; the flags after the whole panel show the two together.
TEST_P(HostileInputsTest, EveryCallHandsTheHostBackItsOwnExceptionFlagsAlone) {
  volatile double one = 1.0;
  volatile double three = 3.0;
  for (int column = 0; column < kFloatCount; ++column) {
    SCOPED_TRACE(std::string("every input ") + kColumnNames[column]);
    reload_module();
    PanelDriver panel(host());
    feed(kFloats[column]);
    host::clear_exception_flags();
    const volatile double third = one / three;  // the host's own precision flag
    static_cast<void>(third);
    panel.frame();
    for (const MouseAction& action : panel.mouse_actions()) panel.click(action);
    EXPECT_EQ(host::exception_flags(), host::kPrecision);
  }
}

}  // namespace
