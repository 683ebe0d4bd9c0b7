// Mixing played sounds into the run's track and writing it as a RIFF/WAVE file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "bench/output/wav_writer.h"

namespace {

// The sound starts at round(0.5 * 22050) = sample 11025. The samples on either side of it are
// checked for silence, so a shift by one in either direction fails.
TEST(SoundTrack, ASoundStartsAtItsTimeInTheTracksRateAtItsGain) {
  output::SoundTrack track(22050, 1.0);
  // Four 8-bit unsigned samples at 11025 per second: each lasts two samples of the track.
  const std::vector<uint8_t> samples = {255, 128, 0, 192};
  track.mix(0.5, samples, {11025, 1, 8}, 0.5);
  const std::vector<float>& mix = track.samples();
  ASSERT_EQ(mix.size(), 22050u);
  const size_t start = 11025;
  EXPECT_EQ(mix[start - 1], 0.0f);
  // Unsigned 8-bit samples are centred on 128 and divided by 128, then halved by the gain: 192
  // gives 64 / 128 * 0.5 = 0.25, and 0 gives -1 * 0.5 = -0.5.
  const float expected[] = {
      127 / 128.0f * 0.5f, 127 / 128.0f * 0.5f, 0, 0, -0.5f, -0.5f, 0.25f, 0.25f};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_NEAR(mix[start + i], expected[i], 1e-6) << "sample " << i;
  }
  EXPECT_EQ(mix[start + 8], 0.0f);
}

TEST(SoundTrack, SixteenBitStereoIsMixedDownAndOverlappingSoundsAdd) {
  output::SoundTrack track(1000, 0.01);
  const std::vector<uint8_t> stereo = {0x00, 0x40, 0x00, 0x20};  // left 0.5, right 0.25
  // The two channels average to (0.5 + 0.25) / 2 = 0.375, and mixing the same sound twice at the
  // same time adds up to 0.75.
  track.mix(0.0, stereo, {1000, 2, 16}, 1.0);
  track.mix(0.0, stereo, {1000, 2, 16}, 1.0);
  EXPECT_NEAR(track.samples()[0], 0.75, 1e-6);
  // 24-bit samples must be refused with an exception rather than misread as another width.
  EXPECT_THROW(track.mix(0, stereo, {1000, 1, 24}, 1.0), std::invalid_argument);
}

TEST(SoundTrack, TheFileIsMonoSixteenBitPcmOfTheWholeRun) {
  output::SoundTrack track(22050, 0.1);
  const std::vector<uint8_t> loud = {255, 255};
  // Each sample is 127 / 128 * 4 = 3.97 in the mix, far above full scale, so the file shows
  // whether clipping happens before the conversion to 16 bits.
  track.mix(0.05, loud, {22050, 1, 8}, 4.0);  // clipped to full scale
  // The process id keeps test programs running at the same time from writing to one another's
  // file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("corvane-track-" + std::to_string(getpid()) + ".wav"))
                               .string();
  track.write(path);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  // The file is removed before the first assertion, so a failed check leaves nothing behind.
  std::filesystem::remove(path);
  // 0.1 s at 22050 per second is 2205 samples of two bytes each, after a header of 44 bytes.
  ASSERT_EQ(bytes.size(), 44u + 2 * 2205);
  const auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  const auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size does not count the first eight bytes, the tag and the size field itself.
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(u32(40), 2 * 2205u);
  const size_t loud_at = 44 + 2 * 1103;  // round(0.05 * 22050) = 1103
  EXPECT_EQ(int16_t(u16(loud_at)), 32767);
  // The sample just before the sound must still be silent, which pins the half-way case 1102.5 to
  // rounding up.
  EXPECT_EQ(int16_t(u16(loud_at - 2)), 0);
}

TEST(SoundTrack, DirectSoundVolumeIsHundredthsOfADecibel) {
  EXPECT_DOUBLE_EQ(output::gain_of_volume(0), 1.0);
  // 1000 hundredths are 10 dB, an amplitude factor of 10^(-10 / 20) = 0.316228.
  EXPECT_NEAR(output::gain_of_volume(-1000), 0.316228, 1e-6);
  EXPECT_NEAR(output::gain_of_volume(-2000), 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(output::gain_of_volume(500), 1.0);  // no amplification above full volume
}

}  // namespace
