// The RMI's selector knobs and the click's lifecycle, heard through the stand-in DirectSound
// device: what each service code and click asks of the device, the selectors the knobs
// toggle, the knob pictures, and where the click is loaded from: the module's own resource
// found through its instance handle, else a file of that name.
#include <cstdint>

#include "platform/pe/resource_image.h"
#include "platform/pe/tests/resource_dll.h"
#include "gauges/rmi/rmi.h"
#include "module/tokens.h"
#include "platform/dsound/dsound_standin.h"
#include "platform/win32_stand_ins.h"
#include "sound/tests/scoped_folder.h"
#include "sound/tests/shipped_click.h"
#include "sound/tests/wave_images.h"
#include "tests/support/module_test.h"

using host::Axis;

namespace {

using namespace wave_images;
using Calls = std::vector<std::string>;

// The click as the module carries it: 16-byte PCM format, mono, 8 bits, 22 050 per second,
// 1132 samples.
constexpr size_t kClickSamples = 1132;
constexpr uint16_t kBritishEnglish = 2057;

class RmiKnobsTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    dsound_standin::reset();
  }
  // The checks come before the reset, while the record of the test is still there to read. A
  // handle or view left open by the file fallback shows up here whichever test caused it.
  void TearDown() override {
    EXPECT_EQ(dsound_standin::misuse(), Calls{});
    EXPECT_EQ(platform::open_handles(), 0);
    EXPECT_EQ(platform::mapped_views(), 0);
    dsound_standin::reset();
  }

  HMODULE instance() { return host().module().instance_handle(); }
  // A module handle whose resources hold no click: a DLL with one other raw-data resource.
  HMODULE instance_without_click() {
    // Built at first use and kept by the fixture, so the handle stays valid until the test ends.
    // Its resource is a wave of 8 samples under another name: a lookup that ignored the name would
    // play those instead of going on to the file.
    if (!without_click_) {
      const Bytes file = resource_dll({{"OTHER", kBritishEnglish, click_wave(samples(8))}});
      without_click_ = pe::ResourceImage::load(pe::ByteView(file.data(), file.size()), "other.dll");
    }
    return without_click_->base();
  }

  void install() { install(instance()); }
  // The module handle travels as the service call's 32-bit argument. Nothing is cut off by the
  // cast, as the module is built for 4-byte pointers.
  void install(HMODULE module) {
    service("rmi", kServiceInstall, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(module)));
  }
  int32_t click_left() { return click(4); }
  int32_t click_right() { return click(5); }
  // Entries 4 and 5, counted from 0, are the table's two that carry a handler. The two arguments
  // are arbitrary values that no expectation depends on.
  int32_t click(int entry) {
    return host().click(gauge("rmi")->mouse_table[entry].handler, 0x1234, 0x5678);
  }

  // The pictures the knob icons select (0: facing the centre, 1: facing up), in both copies.
  double left_knob() { return knob("R.0", "R.4"); }
  double right_knob() { return knob("R.1", "R.5"); }
  double knob(const char* day, const char* bright) {
    const double value = host().update(element("rmi", day), Axis::kValue);
    EXPECT_EQ(host().update(element("rmi", bright), Axis::kValue), value) << bright;
    return value;
  }

  // The device calls that `action` makes.
  template <typename Action>
  Calls calls_of(Action action) {
    const size_t before = dsound_standin::calls().size();
    action();
    return Calls(dsound_standin::calls().begin() + before, dsound_standin::calls().end());
  }

 private:
  std::unique_ptr<pe::ResourceImage> without_click_;
};
INSTANTIATE_FOR_EACH_BUILD(RmiKnobsTest);

// The order matters: the samples are copied between Lock and Unlock, and the volume is set last.
// DirectSound counts volume in hundredths of a decibel, so -1000 is 10 dB down.
const Calls kSetUpWithSound = {
    "DirectSoundCreate", "SetCooperativeLevel", "CreateSoundBuffer", "Lock", "Unlock",
    "SetVolume -1000"};
// With no wave to play, the device is still created and kept, so a later release has one call to
// make.
const Calls kSetUpWithoutSound = {"DirectSoundCreate", "SetCooperativeLevel"};
const Calls kRelease = {"Release buffer", "Release device"};
const Calls kPlay = {"Play"};
const Calls kSilent = {};

// Takes the first list by value, so the shared constants stay as they are.
Calls followed_by(Calls first, const Calls& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

enum class Act { kInstall, kLink, kUpdate, kRelease, kOther, kClickLeft, kClickRight };

// The knob values are those after the act. Each row starts from the state the row before it left,
// so a row added, moved or dropped can change what the later ones must expect.
struct LifecycleRow {
  const char* what;
  Act act;
  Calls calls;
  double left_knob;
  double right_knob;
};

TEST_P(RmiKnobsTest, TheClickSoundsFromCodeTwoToCodeTwelveAndTheKnobsSwitchAlways) {
  const LifecycleRow rows[] = {
      {"loaded: a click switches without a sound", Act::kClickLeft, kSilent, 1, 1},
      {"loaded: the right knob too", Act::kClickRight, kSilent, 1, 0},
      {"code 2 sets up the sound at -1000", Act::kInstall, kSetUpWithSound, 1, 0},
      {"code 2 again releases the first sound before it sets up a new one", Act::kInstall,
       followed_by(kRelease, kSetUpWithSound), 1, 0},
      {"codes 4 and 6 leave the sound alone", Act::kLink, kSilent, 1, 0},
      {"code 6", Act::kUpdate, kSilent, 1, 0},
      {"a click plays once", Act::kClickLeft, kPlay, 0, 0},
      {"every click plays", Act::kClickRight, kPlay, 0, 1},
      {"other codes leave the sound alone", Act::kOther, kSilent, 0, 1},
      {"code 12 releases the buffer, then the device", Act::kRelease, kRelease, 0, 1},
      {"released: a click switches without a sound", Act::kClickRight, kSilent, 0, 0},
      {"code 12 again has nothing to release", Act::kRelease, kSilent, 0, 0},
      {"a later code 2 sets the sound up again", Act::kInstall, kSetUpWithSound, 0, 0},
      {"and the click sounds again", Act::kClickLeft, kPlay, 1, 0},
      {"code 12", Act::kRelease, kRelease, 1, 0},
  };
  EXPECT_EQ(left_knob(), 0.0) << "at load the left knob faces the centre";
  EXPECT_EQ(right_knob(), 1.0) << "at load the right knob faces up";
  for (const LifecycleRow& row : rows) {
    SCOPED_TRACE(row.what);
    const Calls calls = calls_of([&] {
      switch (row.act) {
        case Act::kInstall: install(); break;
        case Act::kLink: service("rmi", kServiceLink); break;
        case Act::kUpdate: service("rmi", kServiceUpdate); break;
        case Act::kRelease: service("rmi", kServiceRelease); break;
        case Act::kOther:
          // The argument is no module handle, so a code wrongly treated as an install would look
          // for resources at a bad address or add calls to the log.
          for (uint32_t code : {0u, 1u, 3u, 5u, 7u, 13u}) service("rmi", code, 0xDEADBEEF);
          break;
        case Act::kClickLeft: EXPECT_EQ(click_left(), 0); break;
        case Act::kClickRight: EXPECT_EQ(click_right(), 0); break;
      }
    });
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(left_knob(), row.left_knob);
    EXPECT_EQ(right_knob(), row.right_knob);
  }
  EXPECT_EQ(dsound_standin::played().size(), 3u);
  EXPECT_EQ(dsound_standin::live_devices(), 0);
  EXPECT_EQ(dsound_standin::live_buffers(), 0);
}

TEST_P(RmiKnobsTest, TheClickIsTheModulesWaveAtTenDecibelsBelowFullPlayedOnce) {
  install();
  ASSERT_EQ(dsound_standin::received_descriptions().size(), 1u);
  const auto& description = dsound_standin::received_descriptions()[0];
  EXPECT_EQ(description.size, 36u);
  EXPECT_EQ(description.flags, 0x100E2u);
  // Mono at 8 bits is one byte a sample, so 1132 samples need 1132 bytes.
  EXPECT_EQ(description.buffer_bytes, kClickSamples);
  EXPECT_EQ(description.format.nChannels, 1);
  EXPECT_EQ(description.format.nSamplesPerSec, 22050u);
  EXPECT_EQ(description.format.wBitsPerSample, 8);
  // A 16-byte format chunk ends before cbSize, which therefore has to be filled in rather than
  // read from whatever follows the chunk.
  EXPECT_EQ(description.format.cbSize, 0) << "the 16-byte chunk, completed with zero";
  ASSERT_EQ(dsound_standin::cooperative_levels().size(), 1u);
  EXPECT_EQ(dsound_standin::cooperative_levels()[0].window, platform::get_active_window());
  EXPECT_EQ(dsound_standin::cooperative_levels()[0].level, 1u);

  // The frame is set after the install, so the stamp 41 belongs to the click and shows that the
  // play happened then and not during set-up.
  dsound_standin::set_frame(41);
  click_left();
  ASSERT_EQ(dsound_standin::played().size(), 1u);
  const dsound_standin::PlayedSound& played = dsound_standin::played()[0];
  EXPECT_EQ(played.frame, 41u);
  EXPECT_EQ(played.play_flags, 0u) << "once, not looped";
  EXPECT_EQ(played.volume, -1000);
  EXPECT_EQ(played.samples, shipped_click_samples());
  EXPECT_EQ(played.format.nSamplesPerSec, 22050u);
  service("rmi", kServiceRelease);
}

TEST_P(RmiKnobsTest, WithoutTheResourceTheClickComesFromAFileOfThatName) {
  ScopedWorkingFolder folder;
  // 64 samples of 0x33 match neither the module's 1132 nor the 8 in the other DLL, so the samples
  // played tell which source was used.
  folder.write(kRmiClickSound, click_wave(samples(64, 0x33)));
  install(instance_without_click());
  click_right();
  ASSERT_EQ(dsound_standin::played().size(), 1u);
  EXPECT_EQ(dsound_standin::played()[0].samples, samples(64, 0x33));
  EXPECT_EQ(platform::mapped_views(), 0) << "the file is unmapped once copied";
  service("rmi", kServiceRelease);
}

TEST_P(RmiKnobsTest, TheResourceIsUsedEvenWhenAFileOfThatNameExists) {
  ScopedWorkingFolder folder;
  folder.write(kRmiClickSound, click_wave(samples(64, 0x33)));
  install();
  click_right();
  ASSERT_EQ(dsound_standin::played().size(), 1u);
  EXPECT_EQ(dsound_standin::played()[0].samples, shipped_click_samples());
  service("rmi", kServiceRelease);
}

struct SilentCase {
  const char* what;
  bool module_has_click;
  bool device_fails;
  Calls set_up;
  Calls release;
};

TEST_P(RmiKnobsTest, WithoutASoundTheKnobsSwitchSilentlyAndNothingFails) {
  const SilentCase cases[] = {
      {"no resource and no file", false, false, kSetUpWithoutSound, {"Release device"}},
      {"no sound device", true, true, {"DirectSoundCreate"}, kSilent},
  };
  ScopedWorkingFolder empty_folder;
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The reload puts the left knob back to 0, which is why one click gives 1 in both cases. The
    // reset then clears the calls made so far, and the failure is set last so that neither step
    // can undo it.
    reload_module();
    dsound_standin::reset();
    dsound_standin::set_failures({.device_creation = c.device_fails});
    const HMODULE module = c.module_has_click ? instance() : instance_without_click();
    EXPECT_EQ(calls_of([&] { install(module); }), c.set_up);
    EXPECT_EQ(calls_of([&] { click_left(); }), kSilent);
    EXPECT_EQ(left_knob(), 1.0);
    EXPECT_EQ(calls_of([&] { service("rmi", kServiceRelease); }), c.release);
    EXPECT_EQ(dsound_standin::live_devices(), 0);
  }
}

TEST_P(RmiKnobsTest, AClickSwingsItsPointerToTheNewSourceAtTheNextPoweredUpdates) {
  sim().set_token(token::kCommonBearing, 90);  // pointer 1's target at load: 0
  sim().set_token(token::kRmiBearing1, 120);   // its target after the click: 30
  sim().set_token(token::kRmiBearing2, 90);
  sim().set_token(token::kHeading, 0);
  sim().publish_i32("Electricity", 1);
  auto pointer_1 = [&] { return host().update(element("rmi", "R.2.0"), Axis::kValue); };
  service("rmi", kServiceUpdate);
  EXPECT_EQ(pointer_1(), 0.0);

  // The click changes the selector at once, but the pointer's step is held back by the power gate,
  // so the new target of 30 has no effect until power returns.
  sim().publish_i32("Electricity", 0);
  click_left();
  EXPECT_EQ(left_knob(), 1.0) << "the knob turns at once, power or not";
  service("rmi", kServiceUpdate);
  EXPECT_EQ(pointer_1(), 0.0) << "no power: the pointer waits";

  sim().publish_i32("Electricity", 1);
  // 30 away at 10 per update takes three updates; the fourth shows that the pointer rests on its
  // target.
  for (double expected : {10.0, 20.0, 30.0, 30.0}) {
    service("rmi", kServiceUpdate);
    EXPECT_EQ(pointer_1(), expected);
  }
  click_left();
  click_left();
  service("rmi", kServiceUpdate);
  EXPECT_EQ(pointer_1(), 30.0) << "two clicks: back to the same source";
  // One more click selects the common bearing again, target 90 - 90 = 0, and the pointer steps
  // down from 30.
  click_left();
  service("rmi", kServiceUpdate);
  EXPECT_EQ(pointer_1(), 20.0) << "back towards token 39";
}

}  // namespace
