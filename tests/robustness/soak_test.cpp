// A long run of the whole panel: random simulator states, switch and power changes, clicks
// on every knob, the gauge opened and closed, and service codes no gauge acts on. Afterwards
// (and at checkpoints on the way) every byte the module owns in its records must be as it was
// at load: only the hidden bits may have moved. The run is seeded, so a failure repeats.
#include <algorithm>
#include <cstring>

#include "hostile_values.h"
#include "module/service_codes.h"
#include "panel_driver.h"
#include "record_snapshot.h"
#include "tests/support/module_test.h"

namespace {

// Set by the build: a million frames, fewer under the sanitizers, which run each frame many
// times slower.
constexpr uint64_t kFrames = CORVANE_SOAK_FRAMES;
constexpr uint64_t kSeed = 0x5EED0C0A7A3E;
constexpr uint64_t kCheckpointFrames = 1 << 16;

// How often, in frames, each kind of event comes.
constexpr int kTokenChangesPerFrame = 4;
constexpr uint32_t kNamedChangeOneIn = 64;  // a switch, the power or the flight director
constexpr uint32_t kExtremeOneIn = 4;       // of those: an integer extreme, not 0 or 1
constexpr uint32_t kAutopilotChangeOneIn = 64;
constexpr uint32_t kRelinkOneIn = 4096;     // service code 4 again
constexpr uint32_t kOpenCloseOneIn = 8192;  // the panel opened or closed: codes 2 and 12
constexpr uint32_t kIgnoredCodeOneIn = 1024;
constexpr uint32_t kClickOneIn = 16;

// SplitMix64 with its published constants: the same sequence on every toolchain, which the
// standard distributions are not.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
  bool one_in(uint32_t n) { return below(n) == 0; }
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  uint64_t state_;
};

using namespace hostile;

// Of sixteen values: one hostile float, one bound or its neighbour, one of 64 random bits
// (any double, NaN payloads and denormals included), the rest in tenths as a simulator gives.
enum ValueKind : uint32_t { kHostileFloat, kBound, kRandomBits, kValueKinds = 16 };
constexpr uint32_t kOrdinaryTenths = 12000;
constexpr double kOrdinaryLowest = -400.0;

double random_value(Random& random) {
  switch (random.below(kValueKinds)) {
    case kHostileFloat: return random.pick(kFloats);
    case kBound: {
      const double bound = random.pick(kBounds);
      switch (random.below(3)) {
        case 0: return just_below(bound);
        case 1: return just_above(bound);
        default: return bound;
      }
    }
    case kRandomBits: {
      const uint64_t bits = random.next();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    default: return static_cast<double>(random.below(kOrdinaryTenths)) / 10.0 + kOrdinaryLowest;
  }
}

class SoakTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(SoakTest);

TEST_P(SoakTest, AMillionRandomFramesLeaveEveryRecordAsLoadedButTheHiddenBits) {
  PanelDriver panel(host());
  const RecordSnapshot at_load = RecordSnapshot::take(host().module());
  ASSERT_GT(at_load.record_count(), 0u);
  ASSERT_FALSE(panel.mouse_actions().empty());

  // Every token the module refreshes or the host fills for it.
  panel.service_all(kServiceLink);
  panel.frame();
  std::vector<uint32_t> tokens = panel.embedded_tokens();
  tokens.insert(tokens.end(), sim().refreshed_tokens.begin(), sim().refreshed_tokens.end());
  std::sort(tokens.begin(), tokens.end());
  tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
  for (uint32_t token : tokens) sim().set_token(token, 0.0);
  for (const char* name : kIntegerNames) sim().publish_i32(name, 1);
  sim().publish_f64("AUTOPILOT_bank", 0.0);

  const uint32_t instance =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host().module().instance_handle()));
  Random random(kSeed);
  bool sound_set_up = false;
  for (uint64_t frame = 1; frame <= kFrames; ++frame) {
    for (int change = 0; change < kTokenChangesPerFrame; ++change) {
      sim().set_token(tokens[random.below(static_cast<uint32_t>(tokens.size()))],
                      random_value(random));
    }
    if (random.one_in(kNamedChangeOneIn)) {
      sim().publish_i32(random.pick(kIntegerNames), random.one_in(kExtremeOneIn)
                                                        ? random.pick(kIntegers)
                                                        : static_cast<int32_t>(random.below(2)));
    }
    if (random.one_in(kAutopilotChangeOneIn)) {
      sim().publish_f64("AUTOPILOT_bank", random_value(random));
    }
    if (random.one_in(kRelinkOneIn)) panel.service_all(kServiceLink);
    if (random.one_in(kOpenCloseOneIn)) {
      // The RMI sets up or releases its click sound; the other gauges ignore both codes.
      if (sound_set_up) {
        panel.service_all(kServiceRelease);
      } else {
        panel.service_all(kServiceInstall, instance);
      }
      sound_set_up = !sound_set_up;
    }
    if (random.one_in(kIgnoredCodeOneIn)) {
      host().service(panel.gauges()[random.below(static_cast<uint32_t>(panel.gauges().size()))],
                     random.pick(kIgnoredServiceCodes), static_cast<uint32_t>(random.next()));
    }
    panel.frame();
    if (random.one_in(kClickOneIn)) {
      const auto& actions = panel.mouse_actions();
      EXPECT_EQ(panel.click(actions[random.below(static_cast<uint32_t>(actions.size()))]), 0);
    }
    sim().clear_logs();
    if (frame % kCheckpointFrames == 0 || frame == kFrames) {
      const auto differences = RecordSnapshot::take(host().module()).differences_from(at_load);
      ASSERT_TRUE(differences.empty())
          << "by frame " << frame << ": " << testing::PrintToString(differences);
    }
  }
  if (sound_set_up) panel.service_all(kServiceRelease);
}

}  // namespace
