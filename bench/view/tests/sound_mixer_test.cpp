// The mixer that plays the module's sounds: the buffer's samples at the device's rate and
// the buffer's volume and pan, DirectSound's rule for a buffer played while it sounds, and
// several buffers at once.
#include "bench/view/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace view {
namespace {

using dsound_standin::PlayedSound;

constexpr int kRate = 44100;
// Stand-ins for two buffers; the mixer only tells them apart.
IDirectSoundBuffer* const kFirst = reinterpret_cast<IDirectSoundBuffer*>(0x1000);
IDirectSoundBuffer* const kSecond = reinterpret_cast<IDirectSoundBuffer*>(0x2000);

// `count` 8-bit mono samples at 22 050 per second, each `level` above the middle (128).
PlayedSound eight_bit_sound(IDirectSoundBuffer* buffer, size_t count, int level, int32_t volume = 0,
                            int32_t pan = 0) {
  PlayedSound sound{};
  sound.buffer = buffer;
  sound.volume = volume;
  sound.pan = pan;
  sound.format.wFormatTag = 1;
  sound.format.nChannels = 1;
  sound.format.nSamplesPerSec = 22050;
  sound.format.nAvgBytesPerSec = 22050;
  sound.format.nBlockAlign = 1;
  sound.format.wBitsPerSample = 8;
  sound.samples.assign(count, uint8_t(128 + level));
  return sound;
}

std::vector<float> mix(SoundMixer& mixer, int frames, int channels = 2) {
  std::vector<float> out(size_t(frames) * channels, 99.0f);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(SoundMixer, ASoundPlaysAtTheDevicesRateAndItsBuffersVolumeThenStops) {
  SoundMixer mixer(kRate, 2);
  mixer.play(eight_bit_sound(kFirst, 100, 64, -1000));  // 10 dB down: gain 0.316
  const std::vector<float> out = mix(mixer, 250);
  const float expected = 0.5f * float(std::pow(10.0, -0.5));
  for (int i = 0; i < 200; ++i) {  // 100 samples at half the device's rate
    ASSERT_NEAR(out[2 * i], expected, 1e-6) << i;
    ASSERT_NEAR(out[2 * i + 1], expected, 1e-6) << i;
  }
  for (int i = 200; i < 250; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  EXPECT_FALSE(mixer.sounding());
  EXPECT_EQ(mix(mixer, 10), std::vector<float>(20, 0.0f)) << "silence once it has ended";
}

TEST(SoundMixer, PanAttenuatesOneSideAndAMonoDeviceHearsTheirMean) {
  SoundMixer stereo(kRate, 2);
  stereo.play(eight_bit_sound(kFirst, 10, 64, 0, -2000));  // right channel 20 dB down
  std::vector<float> out = mix(stereo, 1);
  EXPECT_NEAR(out[0], 0.5f, 1e-6);
  EXPECT_NEAR(out[1], 0.05f, 1e-6);

  SoundMixer mono(kRate, 1);
  mono.play(eight_bit_sound(kFirst, 10, 64, 0, 10000));  // left channel silent
  out = mix(mono, 1, 1);
  EXPECT_NEAR(out[0], 0.25f, 1e-5);  // the silent side keeps 1/100000
}

TEST(SoundMixer, APlayOfABufferStillSoundingLetsItPlayOnWhileOtherBuffersAddUp) {
  SoundMixer mixer(kRate, 1);
  mixer.play(eight_bit_sound(kFirst, 50, 32));  // 100 device frames of 0.25
  mix(mixer, 60, 1);
  mixer.play(eight_bit_sound(kFirst, 50, 32));    // ignored: still sounding
  mixer.play(eight_bit_sound(kSecond, 50, -64));  // -0.5 from now on
  std::vector<float> out = mix(mixer, 60, 1);
  for (int i = 0; i < 40; ++i) ASSERT_NEAR(out[i], -0.25f, 1e-6) << i;  // both
  for (int i = 40; i < 60; ++i) ASSERT_NEAR(out[i], -0.5f, 1e-6) << i;  // the second alone
  mix(mixer, 100, 1);
  EXPECT_FALSE(mixer.sounding());
  mixer.play(eight_bit_sound(kFirst, 50, 32));  // ended: it starts again
  out = mix(mixer, 1, 1);
  EXPECT_NEAR(out[0], 0.25f, 1e-6);
}

TEST(SoundMixer, ABufferFrequencyOverridesTheFormatsRateAndAFormatItCannotReadIsRefused) {
  SoundMixer mixer(kRate, 1);
  PlayedSound fast = eight_bit_sound(kFirst, 100, 64);
  fast.frequency = 44100;  // as fast as the device: 100 frames, not 200
  mixer.play(fast);
  const std::vector<float> out = mix(mixer, 120, 1);
  EXPECT_NEAR(out[99], 0.5f, 1e-6);
  EXPECT_EQ(out[100], 0.0f);

  PlayedSound adpcm = eight_bit_sound(kSecond, 10, 0);
  adpcm.format.wFormatTag = 2;
  EXPECT_THROW(mixer.play(adpcm), std::invalid_argument);
  PlayedSound twelve_bit = eight_bit_sound(kSecond, 10, 0);
  twelve_bit.format.wBitsPerSample = 12;
  EXPECT_THROW(mixer.play(twelve_bit), std::invalid_argument);
  EXPECT_FALSE(mixer.sounding());
}

}  // namespace
}  // namespace view
