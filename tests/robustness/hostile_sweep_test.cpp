// Every entry point of every gauge, under every combination of a hostile or boundary float in
// all tokens and "AUTOPILOT_bank" with an integer extreme in all five 32-bit named variables:
// linking, frames, every knob, the sound set up and released, and every service code no gauge
// acts on. Under the sanitizer build any undefined behaviour on the way is fatal; in both
// builds the records must end as they were loaded, and an ignored code must not touch a
// hidden bit.
#include <vector>

#include "hostile_values.h"
#include "module/service_codes.h"
#include "panel_driver.h"
#include "record_snapshot.h"
#include "tests/support/module_test.h"

namespace {

using namespace hostile;

constexpr int kFramesPerState = 3;  // enough for every held value and step to move

// The hostile floats, then every bound with its two neighbours.
std::vector<double> swept_floats() {
  std::vector<double> floats(std::begin(kFloats), std::end(kFloats));
  for (double bound : kBounds) {
    for (double value : {just_below(bound), bound, just_above(bound)}) {
      floats.push_back(value);
      floats.push_back(-value);
    }
  }
  return floats;
}

class HostileSweepTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(HostileSweepTest);

TEST_P(HostileSweepTest, EveryEntryPointUnderEveryHostileStateLeavesTheRecordsAsLoaded) {
  PanelDriver panel(host());
  const RecordSnapshot at_load = RecordSnapshot::take(host().module());
  const uint32_t instance =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host().module().instance_handle()));
  for (double value : swept_floats()) {
    for (int32_t integer : kIntegers) {
      SCOPED_TRACE(testing::Message() << "floats " << value << ", integers " << integer);
      for (uint32_t token = 0; token < kTokenCount; ++token) sim().set_token(token, value);
      sim().publish_f64("AUTOPILOT_bank", value);
      for (const char* name : kIntegerNames) sim().publish_i32(name, integer);

      panel.service_all(kServiceInstall, instance);
      panel.service_all(kServiceLink);
      for (int frame = 0; frame < kFramesPerState; ++frame) panel.frame();
      for (const MouseAction& action : panel.mouse_actions()) { EXPECT_EQ(panel.click(action), 0); }
      for (GaugeHeader* gauge : panel.gauges()) {
        const std::vector<bool> hidden = host().hidden_bits(gauge->name);
        for (uint32_t code : kIgnoredServiceCodes) host().service(gauge, code, integer);
        EXPECT_EQ(host().hidden_bits(gauge->name), hidden) << gauge->name;
      }
      panel.service_all(kServiceRelease);
      sim().clear_logs();
    }
  }
  EXPECT_EQ(RecordSnapshot::take(host().module()).differences_from(at_load),
            std::vector<std::string>{});
}

}  // namespace
