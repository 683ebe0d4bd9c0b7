// The click the RMI knobs play: its exact RIFF layout and a sound that is a click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "artwork_files.h"

namespace {

// Assembles four little-endian bytes. Each byte is widened to uint32_t before its shift, so a high
// byte of 0x80 or more does not shift into the sign of an int. The index is not checked, so
// callers must assert the file's size first.
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
std::string tag(const std::vector<uint8_t>& b, size_t at) {
  return std::string(b.begin() + long(at), b.begin() + long(at + 4));
}

std::vector<uint8_t> click() { return read_file(artwork_dir() + "/snd_click.wav"); }

constexpr size_t kSamplesAt = 44;
// Together with the 44 bytes before the samples this makes the whole file: 44 + 1132 = 1176.
constexpr size_t kSampleCount = 1132;
// Rounded down from 22.05, so 3 ms is taken as 66 samples and 10 ms as 220.
constexpr int kSamplesPerMs = 22;  // 22 050 per second

TEST(ClickSound, IsA1176ByteRiffWithA16ByteFormatAndA1132ByteDataChunk) {
  const std::vector<uint8_t> wave = click();
  // Fatal on a mismatch, because the fixed offsets below would otherwise read past a short file.
  ASSERT_EQ(wave.size(), 1176u);
  EXPECT_EQ(tag(wave, 0), "RIFF");
  // The RIFF size leaves out its own tag and size field: 1176 - 8 = 1168.
  EXPECT_EQ(u32(wave, 4), 1168u);
  EXPECT_EQ(tag(wave, 8), "WAVE");
  EXPECT_EQ(tag(wave, 12), "fmt ");
  EXPECT_EQ(u32(wave, 16), 16u);
  EXPECT_EQ(u16(wave, 20), 1) << "PCM";
  EXPECT_EQ(u16(wave, 22), 1) << "mono";
  EXPECT_EQ(u32(wave, 24), 22050u) << "samples per second";
  EXPECT_EQ(u32(wave, 28), 22050u) << "bytes per second";
  EXPECT_EQ(u16(wave, 32), 1) << "block alignment";
  EXPECT_EQ(u16(wave, 34), 8) << "bits per sample";
  EXPECT_EQ(tag(wave, 36), "data");
  EXPECT_EQ(u32(wave, 40), kSampleCount);
}

TEST(ClickSound, IsASharpTransientThatDecaysToSilence) {
  const std::vector<uint8_t> wave = click();
  ASSERT_EQ(wave.size(), kSamplesAt + kSampleCount);
  // Peak distance from the middle level over samples [from, to). Eight-bit PCM is unsigned with
  // silence at 128, so a sample of 30 counts as 98.
  auto loudest = [&](size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i)
      peak = std::max(peak, std::abs(int(wave[kSamplesAt + i]) - 128));
    return peak;
  };
  EXPECT_GE(loudest(0, 3 * kSamplesPerMs), 90) << "a sharp strike in the first 3 ms";
  // Compares samples 220 to 439 with the first 66.
  EXPECT_LT(loudest(10 * kSamplesPerMs, 20 * kSamplesPerMs), loudest(0, 3 * kSamplesPerMs) / 2)
      << "decaying";
  EXPECT_LE(loudest(kSampleCount - 10 * kSamplesPerMs, kSampleCount), 2) << "silent at the end";
  EXPECT_EQ(wave.back(), 128) << "ends on the silent level";
}

}  // namespace
