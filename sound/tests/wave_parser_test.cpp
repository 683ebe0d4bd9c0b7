// parse_wave on small handmade images: chunk order, pad bytes, skipped chunks, the short
// format chunk, null out-arguments, and damaged sizes that must fail without reading past
// the image (the sanitizer build checks that every image is read within its bytes).
#include <gtest/gtest.h>

#include <limits>

#include "sound/tests/wave_images.h"
#include "sound/wave_parser.h"

namespace {

using namespace wave_images;

constexpr int kNone = -1;  // an out-argument left null, or a pointer expected null

// One image with the result and every out-argument value parse_wave must leave behind. The
// expected values matter for failures too: parse_wave clears its out-arguments first and then
// keeps what it found before failing, so a case with result 0 can still expect a format or data
// offset. The three flags come last and are filled by position, so a case that sets give_data must
// also spell out give_format.
struct ParseCase {
  const char* what;
  Bytes image;
  int expected;
  int format_at;  // offset of the format data in the image, or kNone
  uint32_t format_length;
  int data_at;  // offset of the samples, or kNone
  uint32_t size;
  bool give_format = true;
  bool give_data = true;
  bool give_size = true;
};

// Ten samples need no pad byte, while the seven of kOddSamples do; the offsets in parse_cases
// depend on both counts.
const Bytes kSamples = samples(10);
const Bytes kOddSamples = samples(7);

// Offsets add up from a 12-byte RIFF header and 8 bytes of header per chunk. For fmt then data,
// the format starts at 12 + 8 = 20, ends at 36, and the samples start at 44. With the data first,
// its 10 bytes end at 30 and the format starts at 38. That plain image has 54 bytes and a RIFF
// size of 46, so a declared 47 is one too many, and 28 ends the walk at offset 36, right after the
// format.
std::vector<ParseCase> parse_cases() {
  return {
      {"fmt then data", riff({format_chunk(), data_chunk(kSamples)}), 1, 20, 16, 44, 10},
      {"data before fmt", riff({data_chunk(kSamples), format_chunk()}), 1, 38, 16, 20, 10},
      {"odd chunk and its pad byte",
       riff({chunk("junk", samples(3)), format_chunk(), data_chunk(kSamples)}), 1, 32, 16, 56, 10},
      {"odd data chunk first, fmt after its pad byte",
       riff({data_chunk(kOddSamples), format_chunk()}), 1, 36, 16, 20, 7},
      {"LIST between fmt and data",
       riff({format_chunk(), chunk("LIST", samples(6)), data_chunk(kSamples)}), 1, 20, 16, 58, 10},
      {"14-byte fmt is enough", riff({format_chunk(14), data_chunk(kSamples)}), 1, 20, 14, 42, 10},
      {"22-byte fmt: cbSize 4 and its extra bytes", riff({format_chunk(22), data_chunk(kSamples)}),
       1, 20, 22, 50, 10},
      {"first fmt and first data count",
       riff({format_chunk(), data_chunk(kSamples), format_chunk(14), data_chunk(samples(4))}), 1,
       20, 16, 44, 10},
      {"12-byte fmt fails", riff({format_chunk(12), data_chunk(kSamples)}), 0, kNone, 0, kNone, 0},
      {"12-byte fmt fails after a good data chunk", riff({data_chunk(kSamples), format_chunk(12)}),
       0, kNone, 0, 20, 10},
      {"null format out-argument finds the data", riff({format_chunk(12), data_chunk(kSamples)}), 1,
       kNone, 0, 40, 10, /*give_format=*/false},
      {"null data and size: the format is enough", riff({format_chunk()}), 1, 20, 16, kNone, 0,
       true, false, false},
      {"size alone", riff({data_chunk(kSamples), format_chunk()}), 1, 38, 16, kNone, 10, true,
       false, true},
      {"no out-argument: nothing to find", riff({format_chunk(), data_chunk(kSamples)}), 0, kNone,
       0, kNone, 0, false, false, false},
      {"no data chunk", riff({format_chunk(), chunk("LIST", samples(4))}), 0, 20, 16, kNone, 0},
      {"no fmt chunk", riff({data_chunk(kSamples)}), 0, kNone, 0, 20, 10},
      {"not RIFF",
       [] {
         Bytes b = riff({format_chunk(), data_chunk(kSamples)});
         // A single wrong letter in an otherwise good image, so nothing but the tag comparison can
         // make this case fail.
         b[0] = 'X';
         return b;
       }(),
       0, kNone, 0, kNone, 0},
      {"not WAVE",
       [] {
         Bytes b = riff({format_chunk(), data_chunk(kSamples)});
         // Offset 11 is the last letter of "WAVE", which occupies bytes 8 to 11.
         b[11] = 'X';
         return b;
       }(),
       0, kNone, 0, kNone, 0},
      {"RIFF size beyond the image", riff({format_chunk(), data_chunk(kSamples)}, 47), 0, kNone, 0,
       kNone, 0},
      {"RIFF size 0xFFFFFFFF", riff({format_chunk(), data_chunk(kSamples)}, 0xFFFFFFFF), 0, kNone,
       0, kNone, 0},
      {"RIFF size ends the walk before data", riff({format_chunk(), data_chunk(kSamples)}, 28), 0,
       20, 16, kNone, 0},
      {"bytes after the RIFF data are ignored",
       [] {
         Bytes b = riff({format_chunk(), data_chunk(kSamples)});
         // The RIFF size stays 46 while the image grows from 54 to 59 bytes, so the walk has to
         // stop at the RIFF end and not at the image end.
         b.resize(b.size() + 5, 0xAA);
         return b;
       }(),
       1, 20, 16, 44, 10},
      {"data chunk longer than the RIFF data", riff({format_chunk(), chunk("data", kSamples, 11)}),
       0, 20, 16, kNone, 0},
      {"chunk length 0xFFFFFFFF",
       riff({chunk("LIST", samples(4), 0xFFFFFFFF), format_chunk(), data_chunk(kSamples)}), 0,
       kNone, 0, kNone, 0},
      {"chunk length that wraps the offset",
       riff({chunk("LIST", samples(4), 0xFFFFFFF0), format_chunk(), data_chunk(kSamples)}), 0,
       kNone, 0, kNone, 0},
      {"fmt chunk longer than the image",
       riff({data_chunk(kSamples), chunk("fmt ", pcm_format_data(), 40)}), 0, kNone, 0, 20, 10},
      {"chunk header cut short", riff({format_chunk(), Bytes{'d', 'a', 't', 'a', 10}}), 0, 20, 16,
       kNone, 0},
      {"odd last chunk without its pad byte",
       [] {
         Bytes b = riff({format_chunk(), data_chunk(kOddSamples)});
         b.pop_back();
         // The RIFF size must shrink with the image, or it would reach one byte past it and fail
         // at once. It goes from 44 to 43, so changing the low byte at offset 4 is enough, with no
         // borrow.
         b[4] -= 1;
         return b;
       }(),
       1, 20, 16, 44, 7},
  };
}

TEST(ParseWave, FindsFormatAndDataOrFailsWithinTheImage) {
  for (const ParseCase& c : parse_cases()) {
    SCOPED_TRACE(c.what);
    // An exact-size heap copy: the sanitizers catch any read past its end.
    const std::vector<uint8_t> image(c.image);
    // The out-arguments start with non-null pointers and an odd number, so a case expecting null
    // or 0 passes only if parse_wave wrote that value itself.
    const WAVEFORMATEX* format = reinterpret_cast<const WAVEFORMATEX*>(&image);
    uint32_t format_length = 12345;
    const void* data = &image;
    uint32_t size = 12345;
    const int result = parse_wave(image.data(), static_cast<uint32_t>(image.size()),
                                  c.give_format ? &format : nullptr, &format_length,
                                  c.give_data ? &data : nullptr, c.give_size ? &size : nullptr);
    EXPECT_EQ(result, c.expected);
    const uint8_t* base = image.data();
    if (c.give_format) {
      EXPECT_EQ(format, c.format_at == kNone
                            ? nullptr
                            : reinterpret_cast<const WAVEFORMATEX*>(base + c.format_at));
    }
    // Checked without a flag because format_length is passed in each case; it must stay 0 when no
    // format was asked for or found.
    EXPECT_EQ(format_length, c.format_length);
    if (c.give_data) { EXPECT_EQ(data, c.data_at == kNone ? nullptr : base + c.data_at); }
    if (c.give_size) { EXPECT_EQ(size, c.size); }
  }
}

// Reads the found structures back through the returned pointers, with the data chunk before the
// format and an odd LIST chunk before both. Two channels of 16 bits give a block of 2 * 16 / 8 = 4
// bytes, hence 44100 * 4 bytes per second.
TEST(ParseWave, FindsTheFieldsOfTheFormatAndTheSamples) {
  const Bytes image =
      riff({chunk("LIST", samples(5)), data_chunk(kSamples), format_chunk(16, {2, 44100, 16})});
  const WAVEFORMATEX* format = nullptr;
  const void* data = nullptr;
  uint32_t size = 0;
  // ASSERT rather than EXPECT: the lines below dereference format and data, which may be null
  // after a failure.
  ASSERT_EQ(parse_wave(image.data(), image.size(), &format, nullptr, &data, &size), 1);
  EXPECT_EQ(format->wFormatTag, 1);
  EXPECT_EQ(format->nChannels, 2);
  EXPECT_EQ(format->nSamplesPerSec, 44100u);
  EXPECT_EQ(format->nAvgBytesPerSec, 44100u * 4);
  EXPECT_EQ(format->nBlockAlign, 4);
  EXPECT_EQ(format->wBitsPerSample, 16);
  EXPECT_EQ(Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size),
            kSamples);
}

// The full image has 64 bytes and a RIFF size of 56. Even the 63-byte copy, which lacks just the
// final pad byte, fails because only 55 bytes follow the size field; copies under 12 bytes are too
// short for the RIFF header.
TEST(ParseWave, EveryTruncatedCopyOfAGoodWaveFailsCleanly) {
  const Bytes good = riff({chunk("LIST", samples(3)), format_chunk(), data_chunk(kOddSamples)});
  for (size_t length = 0; length < good.size(); ++length) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + length);
    const WAVEFORMATEX* format = nullptr;
    const void* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(parse_wave(cut.data(), static_cast<uint32_t>(length), &format, nullptr, &data, &size),
              0)
        << "cut to " << length << " bytes";
  }
  // A null image is refused before any read, whatever length is claimed, and null out-arguments
  // are not written.
  EXPECT_EQ(parse_wave(nullptr, 100, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
