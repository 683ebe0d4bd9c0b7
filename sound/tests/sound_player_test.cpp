// The sound player against the stand-in DirectSound device and the platform's Win32 calls:
// what the device receives, the volume clamp, the thin operations, where a sound is loaded
// from (the resources of a DLL made for the test, or of corvane.gau, else a file), and that
// every failure leaves nothing allocated, open or mapped.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/pe/resource_image.h"
#include "platform/pe/tests/resource_dll.h"
#include "platform/dsound/dsound_standin.h"
#include "platform/win32_stand_ins.h"
#include "sound/sound_player.h"
#include "sound/tests/scoped_folder.h"
#include "sound/tests/shipped_click.h"
#include "sound/tests/wave_images.h"
#include "sound/wave_loaders.h"

namespace {

using namespace wave_images;

constexpr char kName[] = "SND_CLICK";
constexpr uint16_t kBritishEnglish = 2057;

class SoundPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    dsound_standin::reset();
    sound_device = nullptr;
    sound_module = nullptr;
  }
  void TearDown() override {
    // These checks run after every test, so a load that fails halfway is also caught if it leaves
    // a handle open or a view mapped.
    EXPECT_EQ(platform::open_handles(), 0) << "a file or mapping handle was left open";
    EXPECT_EQ(platform::mapped_views(), 0) << "a view was left mapped";
    EXPECT_EQ(dsound_standin::misuse(), std::vector<std::string>{});
    dsound_standin::reset();
    sound_device = nullptr;
  }

  // The handle of a DLL made for the test whose resources are exactly these, mapped until
  // the test ends.
  HMODULE module_with(const std::vector<RawDataResource>& resources) {
    const Bytes file = resource_dll(resources);
    // Held through pointers, so a growing vector moves only the pointers and the handles given out
    // earlier stay valid. A test may therefore make several modules.
    images_.push_back(pe::ResourceImage::load(pe::ByteView(file.data(), file.size()), "test.dll"));
    return images_.back()->base();
  }
  // A module whose "SND_CLICK" resource is this wave image.
  HMODULE module_with_click(const Bytes& image) {
    return module_with({{kName, kBritishEnglish, image}});
  }
  HMODULE module_without_resources() { return module_with({}); }

  // Creates the device before loading, since load_sound needs both it and the module. The caller
  // has to release the buffer and the device.
  IDirectSoundBuffer* load_from_resource(const Bytes& image) {
    create_sound_device(module_with_click(image));
    return load_sound(kName);
  }

  static std::vector<uint8_t> held_samples(IDirectSoundBuffer* buffer) {
    const dsound_standin::BufferState* state = dsound_standin::buffer_state(buffer);
    return state ? state->samples : std::vector<uint8_t>{};
  }

 private:
  // Destroyed with the fixture, after TearDown, so sound_module stays usable throughout the test
  // body.
  std::vector<std::unique_ptr<pe::ResourceImage>> images_;
};

TEST_F(SoundPlayerTest, CreatesTheDeviceForTheActiveWindowAndRemembersTheModule) {
  const HMODULE module = module_without_resources();
  EXPECT_EQ(create_sound_device(module), 1);
  ASSERT_NE(sound_device, nullptr);
  EXPECT_EQ(sound_module, module);
  ASSERT_EQ(dsound_standin::cooperative_levels().size(), 1u);
  EXPECT_EQ(dsound_standin::cooperative_levels()[0].window, platform::get_active_window());
  EXPECT_EQ(dsound_standin::cooperative_levels()[0].level, 1u) << "DSSCL_NORMAL";

  EXPECT_EQ(release_sound_device(), 1);
  EXPECT_EQ(sound_device, nullptr);
  EXPECT_EQ(dsound_standin::live_devices(), 0);
  // The first release cleared sound_device, so this one finds null and makes no call on the freed
  // device.
  EXPECT_EQ(release_sound_device(), 1) << "no device: nothing to do, still success";
  EXPECT_EQ(create_sound_device(module), 1) << "after a release, a new device";
  EXPECT_NE(sound_device, nullptr);
  EXPECT_EQ(dsound_standin::live_devices(), 1);
  release_sound_device();
}

TEST_F(SoundPlayerTest, AFailedDeviceCreationLeavesNoDeviceAndLoadsNothing) {
  // Has to be set before create_sound_device, which is the call meant to fail.
  dsound_standin::set_failures({.device_creation = true});
  const HMODULE module = module_with_click(click_wave(samples(8)));
  EXPECT_EQ(create_sound_device(module), 1);
  EXPECT_EQ(sound_device, nullptr);
  EXPECT_EQ(sound_module, module);
  // The cooperative level is set only on a device that exists.
  EXPECT_TRUE(dsound_standin::cooperative_levels().empty());
  // The resource itself is sound and parses; null comes from create_filled_buffer, which stops at
  // the missing device before it asks for a buffer.
  EXPECT_EQ(load_sound(kName), nullptr);
  EXPECT_EQ(dsound_standin::live_buffers(), 0);
}

TEST_F(SoundPlayerTest, TheDeviceReceivesTheDescriptionWithTheFormatAndTheDataLength) {
  // The LIST chunk lies between format and data, so the loader has to step over it, and its odd
  // length of 3 brings in RIFF's padding to even offsets.
  const Bytes image =
      riff({format_chunk(22, {2, 11025, 16}), chunk("LIST", samples(3)), data_chunk(samples(40))});
  IDirectSoundBuffer* buffer = load_from_resource(image);
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(dsound_standin::received_descriptions().size(), 1u);
  const auto& d = dsound_standin::received_descriptions()[0];
  // Four 4-byte fields, a 4-byte pointer and a 16-byte GUID: 16 + 4 + 16 = 36, the size with
  // 32-bit pointers.
  EXPECT_EQ(d.size, 36u);
  EXPECT_EQ(d.flags, 0x100E2u);
  EXPECT_EQ(d.buffer_bytes, 40u);
  EXPECT_EQ(d.reserved, 0u);
  EXPECT_TRUE(d.guid_is_zero);
  EXPECT_EQ(d.format.wFormatTag, 1);
  EXPECT_EQ(d.format.nChannels, 2);
  EXPECT_EQ(d.format.nSamplesPerSec, 11025u);
  EXPECT_EQ(d.format.nAvgBytesPerSec, 11025u * 4);
  // Two channels of 16 bits make 2 * 16 / 8 = 4 bytes a frame, hence 11025 * 4 = 44100 bytes a
  // second above.
  EXPECT_EQ(d.format.nBlockAlign, 4);
  EXPECT_EQ(d.format.wBitsPerSample, 16);
  // A 22-byte chunk has 22 - 18 = 4 bytes beyond the fixed record.
  EXPECT_EQ(d.format.cbSize, 4);
  EXPECT_EQ(held_samples(buffer), samples(40));
  release_sound(buffer);
  release_sound_device();
}

struct FormatCase {
  size_t chunk_length;
  bool handed_on_in_place;  // the chunk itself, or a zero-filled copy
};

// A 14- or 16-byte chunk at the very end of the image: DirectSound reads 18 bytes of format,
// so it must get a whole copy, never the chunk's last bytes and what lies after them.
TEST_F(SoundPlayerTest, AShortFormatChunkIsHandedOnAsAZeroFilledWholeRecord) {
  // The limit is sizeof(WAVEFORMATEX), 18 bytes: 14 and 16 fall below it and are copied, while 18
  // and 20 are passed on where they lie.
  const FormatCase cases[] = {{14, false}, {16, false}, {18, true}, {20, true}};
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.chunk_length);
    // Each round starts with empty records, so at(0) below is this round's description.
    dsound_standin::reset();
    // The format chunk comes last, so a read past its end would also leave the image.
    const Bytes image = riff({data_chunk(samples(6)), format_chunk(c.chunk_length)});
    IDirectSoundBuffer* buffer = load_from_resource(image);
    ASSERT_NE(buffer, nullptr);
    const auto& d = dsound_standin::received_descriptions().at(0);
    // In numbers: 12 + 8 + 6 + 8 = 34.
    constexpr size_t kFormatData = 34;  // after "RIFF", "WAVE", the data chunk, the fmt header
    const HMODULE module = sound_module;
    // Looks the resource up again to learn where the player found it; comparing addresses shows
    // whether the chunk itself or a copy was handed on.
    const uint8_t* resource = static_cast<const uint8_t*>(LockResource(LoadResource(
        module, FindResourceA(module, kName, integer_resource_name(kResourceTypeRawData)))));
    ASSERT_NE(resource, nullptr);
    const auto* handed = reinterpret_cast<const uint8_t*>(d.format_address);
    EXPECT_EQ(handed == resource + kFormatData, c.handed_on_in_place);
    EXPECT_EQ(d.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(d.format.nBlockAlign, 1);
    // The bit depth occupies bytes 14 and 15, so a 14-byte chunk lacks it and the zero fill shows
    // through.
    EXPECT_EQ(d.format.wBitsPerSample, c.chunk_length >= 16 ? 8 : 0);
    // cbSize occupies bytes 16 and 17. Lengths 14 and 16 leave it to the zero fill, 18 gives 18 -
    // 18 = 0 and 20 gives 2.
    EXPECT_EQ(d.format.cbSize, c.chunk_length >= 18 ? c.chunk_length - 18 : 0);
    release_sound(buffer);
    release_sound_device();
  }
}

TEST_F(SoundPlayerTest, VolumeIsClampedToDirectSoundsRange) {
  IDirectSoundBuffer* buffer = load_from_resource(click_wave(samples(8)));
  ASSERT_NE(buffer, nullptr);
  // clang-format off
  const std::pair<LONG, LONG> cases[] = {
      {500, 0},           {1, 0},           {0, 0},         {-1, -1},          {-1000, -1000},
      {-10000, -10000},   {-10001, -10000}, {-20000, -10000}, {INT_MAX, 0},    {INT_MIN, -10000},
  };
  // clang-format on
  for (const auto& [asked, set] : cases) {
    EXPECT_EQ(set_sound_volume(buffer, asked), 1);
    // The call log shows the value that was passed on, and the state below shows that the device
    // took it. Clamping comes before the call, so no out-of-range volume reaches the device.
    EXPECT_EQ(dsound_standin::calls().back(), "SetVolume " + std::to_string(set)) << asked;
    EXPECT_EQ(dsound_standin::buffer_state(buffer)->volume, set) << asked;
  }
  release_sound(buffer);
  release_sound_device();
}

TEST_F(SoundPlayerTest, ThinOperationsPassTheirValuesOnAndReportSuccessWhateverTheDeviceSays) {
  IDirectSoundBuffer* buffer = load_from_resource(click_wave(samples(8)));
  ASSERT_NE(buffer, nullptr);
  // Loading has already logged calls of its own; the count marks where this test's part begins.
  const size_t before = dsound_standin::calls().size();
  EXPECT_EQ(play_sound(buffer, kDsbPlayLooping), 1);
  EXPECT_EQ(stop_sound(buffer), 1);
  EXPECT_EQ(set_sound_position(buffer, 3), 1);
  EXPECT_EQ(set_sound_pan(buffer, -2500), 1);
  EXPECT_EQ(set_sound_frequency(buffer, 44100), 1);
  EXPECT_EQ(set_sound_pan(buffer, 20000), 1) << "out of range: refused, and still 1";
  EXPECT_EQ(set_sound_frequency(buffer, 5), 1);
  EXPECT_EQ(set_sound_position(buffer, 800), 1);
  const std::vector<std::string> calls(dsound_standin::calls().begin() + before,
                                       dsound_standin::calls().end());
  EXPECT_EQ(calls, (std::vector<std::string>{"Play", "Stop", "SetCurrentPosition 3", "SetPan -2500",
                                             "SetFrequency 44100", "SetPan 20000", "SetFrequency 5",
                                             "SetCurrentPosition 800"}));
  const auto* state = dsound_standin::buffer_state(buffer);
  // The three refused calls left the earlier values in place: pan -2500, frequency 44100 and
  // position 3.
  EXPECT_EQ(state->pan, -2500);
  EXPECT_EQ(state->frequency, 44100u);
  EXPECT_EQ(state->position, 3u);
  ASSERT_EQ(dsound_standin::played().size(), 1u);
  EXPECT_EQ(dsound_standin::played()[0].play_flags, kDsbPlayLooping);
  EXPECT_EQ(release_sound(buffer), 1);
  EXPECT_EQ(dsound_standin::live_buffers(), 0);
  release_sound_device();
}

TEST_F(SoundPlayerTest, ThinOperationsOnANullBufferDoNothingAndSucceed) {
  // With a live device, an unchanged call count can only come from the null checks on the buffer.
  create_sound_device(module_without_resources());
  const size_t before = dsound_standin::calls().size();
  EXPECT_EQ(play_sound(nullptr, 0), 1);
  EXPECT_EQ(stop_sound(nullptr), 1);
  EXPECT_EQ(set_sound_position(nullptr, 1), 1);
  EXPECT_EQ(set_sound_volume(nullptr, -1000), 1);
  EXPECT_EQ(set_sound_pan(nullptr, 0), 1);
  EXPECT_EQ(set_sound_frequency(nullptr, 22050), 1);
  EXPECT_EQ(release_sound(nullptr), 1);
  EXPECT_EQ(dsound_standin::calls().size(), before);
  release_sound_device();
}

TEST_F(SoundPlayerTest, FillCopiesIntoTheStartOfTheBufferAndRefusesEmptyArguments) {
  IDirectSoundBuffer* buffer = load_from_resource(click_wave(samples(16)));
  ASSERT_NE(buffer, nullptr);
  const Bytes fresh = samples(5, 0x11);
  EXPECT_EQ(fill_sound_buffer(buffer, fresh.data(), 5), 1);
  // Only the first 5 of the 16 bytes change; the other 11 must keep the samples loaded before.
  Bytes expected = samples(16);
  std::copy(fresh.begin(), fresh.end(), expected.begin());
  EXPECT_EQ(held_samples(buffer), expected);
  // Null buffer, null source and zero size are each refused before Lock, so these calls leave the
  // contents alone.
  EXPECT_EQ(fill_sound_buffer(nullptr, fresh.data(), 5), 0);
  EXPECT_EQ(fill_sound_buffer(buffer, nullptr, 5), 0);
  EXPECT_EQ(fill_sound_buffer(buffer, fresh.data(), 0), 0);
  // Shows that the successful fill was followed by its Unlock.
  EXPECT_EQ(dsound_standin::buffer_state(buffer)->locked, false);
  release_sound(buffer);
  release_sound_device();
}

TEST_F(SoundPlayerTest, ABufferThatCannotBeCreatedOrLockedGivesNullAndLeavesNothing) {
  create_sound_device(module_with_click(click_wave(samples(8))));
  // Creation fails first, so there is no buffer to release. The lock failure that follows lets
  // creation succeed and stops at the fill, which is the path that has to release one.
  dsound_standin::set_failures({.buffer_creation = true});
  EXPECT_EQ(load_sound(kName), nullptr);
  dsound_standin::set_failures({.lock = true});
  EXPECT_EQ(load_sound(kName), nullptr);
  EXPECT_EQ(dsound_standin::calls().back(), "Release buffer") << "the unfilled buffer is released";
  EXPECT_EQ(dsound_standin::live_buffers(), 0);

  ScopedWorkingFolder folder;
  // The module has no resource of this name, so load_sound takes the file route, with the lock
  // failure still in force.
  folder.write("from_file", click_wave(samples(8)));
  EXPECT_EQ(load_sound("from_file"), nullptr);  // the view is unmapped all the same (TearDown)
  release_sound_device();
}

TEST_F(SoundPlayerTest, TheResourceWinsOverAFileOfTheSameName) {
  ScopedWorkingFolder folder;
  // File and resource differ in length, 12 samples against 8, and in content, so the buffer shows
  // which one was used.
  folder.write(kName, click_wave(samples(12, 0x40)));
  IDirectSoundBuffer* buffer = load_from_resource(click_wave(samples(8, 0x90)));
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(held_samples(buffer), samples(8, 0x90));
  release_sound(buffer);
  release_sound_device();
}

TEST_F(SoundPlayerTest, WithoutTheResourceTheFileIsMappedCopiedAndUnmapped) {
  ScopedWorkingFolder folder;
  folder.write(kName,
               riff({chunk("LIST", samples(3)), data_chunk(samples(12, 0x40)), format_chunk()}));
  // The module does have a resource, but under another name, so the fallback depends on the name
  // and not on an empty module.
  create_sound_device(module_with({{"OTHER", kBritishEnglish, click_wave(samples(8))}}));
  IDirectSoundBuffer* buffer = load_sound(kName);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(held_samples(buffer), samples(12, 0x40));
  EXPECT_EQ(dsound_standin::received_descriptions().at(0).buffer_bytes, 12u);
  EXPECT_EQ(platform::mapped_views(), 0) << "the samples live in the buffer now";
  release_sound(buffer);
  release_sound_device();
}

TEST_F(SoundPlayerTest, ADamagedResourceFallsBackToTheFile) {
  ScopedWorkingFolder folder;
  folder.write(kName, click_wave(samples(12, 0x40)));
  Bytes damaged = click_wave(samples(8));
  // The header still announces 8 samples but only 5 remain, so the resource loader refuses the
  // image and load_sound turns to the file.
  damaged.resize(damaged.size() - 3);
  IDirectSoundBuffer* buffer = load_from_resource(damaged);
  ASSERT_NE(buffer, nullptr);
  // Twelve samples can only have come from the file.
  EXPECT_EQ(held_samples(buffer), samples(12, 0x40));
  release_sound(buffer);
  release_sound_device();
}

TEST_F(SoundPlayerTest, NoResourceNoFileOrADamagedFileGivesNullAndLeavesNothingOpen) {
  ScopedWorkingFolder folder;
  create_sound_device(module_without_resources());
  EXPECT_EQ(load_sound(kName), nullptr) << "neither exists";
  // Each write replaces the file of the same name, so the cases run one after another in one
  // folder. Twelve bytes is less than the 14 accepted as the shortest format elsewhere in these
  // tests.
  folder.write(kName, riff({format_chunk(12), data_chunk(samples(8))}));
  EXPECT_EQ(load_sound(kName), nullptr) << "a 12-byte format chunk";
  folder.write(kName, {});
  EXPECT_EQ(load_sound(kName), nullptr) << "an empty file";
  Bytes cut = click_wave(samples(40));
  // The 16-byte format occupies bytes 20 to 35, so a cut at 30 ends inside it, before any data
  // chunk.
  cut.resize(30);
  folder.write(kName, cut);
  EXPECT_EQ(load_sound(kName), nullptr) << "a truncated file";
  EXPECT_EQ(dsound_standin::live_buffers(), 0);
  release_sound_device();
}

TEST_F(SoundPlayerTest, LoadersReportWhatTheyFoundAndTheFileLoaderHandsBackItsView) {
  ScopedWorkingFolder folder;
  const Bytes image = click_wave(samples(9));
  folder.write("click.wav", image);
  const WAVEFORMATEX* format = nullptr;
  const void* data = nullptr;
  uint32_t size = 0;
  // Starts out non-null on purpose, so the null check after the failed load proves that the loader
  // cleared it.
  const void* view = &size;
  // The format length is optional; null is passed when the caller has no use for it.
  EXPECT_EQ(load_wave_file("missing.wav", &format, nullptr, &data, &size, &view), 0);
  EXPECT_EQ(view, nullptr);
  ASSERT_EQ(load_wave_file("click.wav", &format, nullptr, &data, &size, &view), 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(platform::mapped_views(), 1);
  // RIFF header 12, format chunk 8 + 16 and data header 8 make 44. The samples are pointed at
  // inside the view, not copied.
  EXPECT_EQ(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(view) + 44);
  EXPECT_EQ(size, 9u);
  // A successful file load leaves the view to its caller; without this, TearDown would count it as
  // still mapped.
  UnmapViewOfFile(view);

  // No device was created in this test: the loaders only locate the format and samples and need
  // none.
  EXPECT_EQ(load_wave_resource(module_without_resources(), kName, &format, nullptr, &data, &size),
            0);
  uint32_t format_length = 0;
  EXPECT_EQ(
      load_wave_resource(module_with_click(image), kName, &format, &format_length, &data, &size),
      1);
  EXPECT_EQ(format_length, 16u);
  EXPECT_EQ(size, 9u);
}

// The click as corvane.gau carries it, found by the platform's lookup in the shipped file
// mapped as a data file: raw data "SND_CLICK", language 2057.
TEST_F(SoundPlayerTest, TheShippedClickLoadsIntoABufferOfItsOwnFormatAndSamples) {
  const Bytes click = shipped_click();
  ASSERT_EQ(click.size(), 1176u) << "corvane.gau carries SND_CLICK";
  // The image has to stay alive while load_sound runs, because the module handle and the samples
  // it finds lie in it.
  auto gau = pe::ResourceImage::load_file(CORVANE_GAU_PATH);
  create_sound_device(gau->base());
  IDirectSoundBuffer* buffer = load_sound(kName);
  ASSERT_NE(buffer, nullptr);
  const auto& d = dsound_standin::received_descriptions().at(0);
  // 1176 bytes in all, less the 44 before the samples, leaves 1132.
  EXPECT_EQ(d.buffer_bytes, 1132u);
  EXPECT_EQ(d.format.wFormatTag, 1);
  EXPECT_EQ(d.format.nChannels, 1);
  EXPECT_EQ(d.format.nSamplesPerSec, 22050u);
  EXPECT_EQ(d.format.nAvgBytesPerSec, 22050u);
  EXPECT_EQ(d.format.nBlockAlign, 1);
  EXPECT_EQ(d.format.wBitsPerSample, 8);
  EXPECT_EQ(d.format.cbSize, 0) << "its 16-byte chunk, completed";
  // Compares with bytes read by the separate resource reader, so a mistake in the platform's
  // lookup cannot hide by affecting both sides.
  EXPECT_EQ(held_samples(buffer), Bytes(click.begin() + 44, click.end()));
  release_sound(buffer);
  release_sound_device();
}

}  // namespace
