// A long run of the whole panel: random simulator states, switch and power changes, clicks
// on every knob, the gauge opened and closed, and service codes no gauge acts on. Afterwards
// (and at checkpoints on the way) every byte the module owns in its records must be as it was
// at load: only the hidden bits may have moved. The run is seeded, so a failure repeats.
#include <cstring>

#include "bench/host/element_access.h"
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

// SplitMix64: the same sequence on every toolchain, which the standard distributions are not.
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
  const T& pick(const T (&items)[N]) { return items[below(N)]; }

 private:
  uint64_t state_;
};

using namespace hostile;

// Mostly values a simulator gives, often a bound or its neighbour, now and then anything at
// all: a hostile float or 64 random bits.
double random_value(Random& random) {
  switch (random.below(16)) {
    case 0: return random.pick(kFloats);
    case 1: {
      const double bound = random.pick(kBounds);
      switch (random.below(3)) {
        case 0: return just_below(bound);
        case 1: return just_above(bound);
        default: return bound;
      }
    }
    case 2: {
      const uint64_t bits = random.next();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    default: return static_cast<double>(random.below(12000)) / 10.0 - 400.0;
  }
}

const char* const kIntegerNames[] = {"LIGHT_back", "LIGHT_left", "LIGHT_FO", "Electricity",
                                     "FlightDirector"};

// Codes no gauge acts on.
const uint32_t kIgnoredCodes[] = {0, 1, 3, 5, 7, 8, 9, 10, 11, 13, 0x7FFFFFFF, 0xFFFFFFFF};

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
  for (uint32_t token : tokens) sim().set_token(token, 0.0);
  for (const char* name : kIntegerNames) sim().publish_i32(name, 1);
  sim().publish_f64("AUTOPILOT_bank", 0.0);

  Random random(kSeed);
  bool sound_set_up = false;
  for (uint64_t frame = 1; frame <= kFrames; ++frame) {
    for (int change = 0; change < 4; ++change) {
      sim().set_token(tokens[random.below(static_cast<uint32_t>(tokens.size()))],
                      random_value(random));
    }
    if (random.one_in(64)) {
      sim().publish_i32(random.pick(kIntegerNames),
                        random.one_in(4) ? random.pick(kIntegers)
                                         : static_cast<int32_t>(random.below(2)));
    }
    if (random.one_in(64)) sim().publish_f64("AUTOPILOT_bank", random_value(random));
    if (random.one_in(4096)) panel.service_all(kServiceLink);
    if (random.one_in(8192)) {
      // The panel opened or closed: the RMI sets up or releases its click sound.
      panel.service_all(sound_set_up ? kServiceRelease : kServiceInstall,
                        sound_set_up ? 0 : reinterpret_cast<uintptr_t>(host().module().instance_handle()));
      sound_set_up = !sound_set_up;
    }
    if (random.one_in(1024)) {
      host().service(panel.gauges()[random.below(static_cast<uint32_t>(panel.gauges().size()))],
                     random.pick(kIgnoredCodes), static_cast<uint32_t>(random.next()));
    }
    panel.frame();
    if (random.one_in(16)) {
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
