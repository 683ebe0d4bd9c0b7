// Decoding the module's bitmap resources: depths, row order, padding, palette, transparency,
// and damaged data that must be refused with the field named.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "bench/picture/dib_decoder.h"
#include "bench/tests/support/test_dib.h"

namespace picture {
namespace {

const Rgb kRed = {200, 10, 10};
const Rgb kGreen = {10, 200, 10};
// One level above black in each channel, to tell exact black from merely dark.
const Rgb kNearBlack = {1, 1, 1};

// Splits the 0xAARRGGBB word into its channels and drops the alpha: 0xffc80a0a gives {200, 10,
// 10}. Opacity has to be checked separately.
Rgb colour_of(const Picture& p, int x, int y) {
  const uint32_t v = p.pixel(x, y);
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

struct DepthCase {
  const char* name;
  int bits;
  bool top_down;
  int width;  // odd widths exercise the 4-byte row padding
};

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class DibDepthTest : public testing::TestWithParam<DepthCase> {};

// A picture whose every pixel tells where it is: colour index from a checker of x and y.
TEST_P(DibDepthTest, EveryPixelLandsWhereItWasDrawnAndBlackIsTransparent) {
  const DepthCase& c = GetParam();
  const int height = 5;
  const std::vector<Rgb> palette = {kBlack, kRed, kGreen, kNearBlack};
  // One bit can index only two colours, so those cases get the palette cut to black and red; the
  // deeper ones use all four entries.
  const int colours = c.bits == 1 ? 2 : 4;
  // Neighbours along a row or down a column never share an index, so a picture shifted by one
  // pixel fails. With four colours row 0 runs 0, 3, 2, 1 and row 1 runs 1, 0, 3, 2.
  const auto index_at = [&](int x, int y) { return (x * 3 + y) % colours; };
  const auto dib =
      make_dib({c.width, height, c.bits, c.top_down,
                std::vector<Rgb>(palette.begin(), palette.begin() + colours), index_at});
  const auto picture = decode_dib(dib);
  // Fatal on a mismatch, since the loops below read pixels by the expected size.
  ASSERT_EQ(picture->width(), c.width);
  ASSERT_EQ(picture->height(), height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const int index = index_at(x, y);
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      if (index == 0) {
        EXPECT_EQ(picture->pixel(x, y), 0u) << "black must be fully transparent";
      } else {
        EXPECT_EQ(picture->pixel(x, y) >> 24, 0xffu);
        EXPECT_EQ(colour_of(*picture, x, y), palette[index]);
      }
    }
  }
}

// The widths leave different remainders: 33 pixels at 1 bit fill 5 bytes, padded to 8; 7 pixels at
// 4 bits leave half a byte unused in 4; 6 pixels at 8 bits are padded from 6 bytes to 8.
INSTANTIATE_TEST_SUITE_P(Depths, DibDepthTest,
                         testing::Values(DepthCase{"one_bit_bottom_up", 1, false, 13},
                                         DepthCase{"one_bit_top_down", 1, true, 33},
                                         DepthCase{"four_bit_bottom_up", 4, false, 7},
                                         DepthCase{"four_bit_top_down", 4, true, 9},
                                         DepthCase{"eight_bit_bottom_up", 8, false, 5},
                                         DepthCase{"eight_bit_top_down", 8, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window masks through its opaque pixels, so a fill of {1, 1, 1} must not be taken for black.
// The shape covers columns 0 and 1, and the checks probe both sides of that edge in the first and
// last rows.
TEST(DibDecoder, AWindowPicturesNearBlackIsOpaqueSoItsMaskCoversTheWindow) {
  const auto picture = decode_dib(shape_dib(4, 4, kNearBlack, [](int x, int) { return x < 2; }));
  EXPECT_TRUE(picture->opaque_at(0, 0));
  EXPECT_TRUE(picture->opaque_at(1, 3));
  EXPECT_FALSE(picture->opaque_at(2, 0));
  EXPECT_FALSE(picture->opaque_at(3, 3));
}

TEST(DibDecoder, ABmpFileIsReadFromItsOwnRowOffset) {
  const auto dib = make_dib({3, 2, 8, false, {kBlack, kRed}, [](int x, int y) { return x == y; }});
  const size_t header_and_palette = 40 + 2 * 4;
  // 14 + 48 + 2 = 64. A decoder that ignored this offset and started right after the palette, at
  // 62, would take the two 0xEE bytes for pixels.
  const uint32_t rows_at = 14 + header_and_palette + 2;  // two stray bytes before the rows
  // BITMAPFILEHEADER: magic, file size, two reserved words, offset of the rows.
  std::vector<uint8_t> file = {'B', 'M'};
  // Appends the value as four bytes, lowest first, the byte order of the BMP headers.
  const auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) file.push_back((v >> (8 * i)) & 0xff);
  };
  put(uint32_t(14 + dib.size() + 2));
  // Both 16-bit reserved words in one write.
  put(0);
  put(rows_at);
  file.insert(file.end(), dib.begin(), dib.begin() + header_and_palette);
  file.insert(file.end(), {0xEE, 0xEE});
  file.insert(file.end(), dib.begin() + header_and_palette, dib.end());
  const auto picture = decode_bmp_file(file);
  EXPECT_TRUE(picture->opaque_at(0, 0));
  EXPECT_TRUE(picture->opaque_at(1, 1));
  EXPECT_FALSE(picture->opaque_at(1, 0));
  EXPECT_FALSE(picture->opaque_at(2, 1));
}

// A 5-bit (or 6-bit) level widened to 8 bits as Windows draws it: its top bits repeated.
uint8_t widened(uint32_t level, int bits) {
  // At 5 bits the shifts are 3 and 2, so 16 becomes 128 | 4 = 132 and 31 becomes 248 | 7 = 255; at
  // 6 bits they are 2 and 4. Fewer than 4 bits would make the right shift negative.
  return uint8_t(level << (8 - bits) | level >> (2 * bits - 8));
}

struct DirectCase {
  const char* name;
  int bits;
  // Red, green, blue in that order; empty where the case relies on the layout its depth implies.
  std::vector<uint32_t> masks;
  // The raw value of a pixel with these levels, and the colour it must show.
  std::function<uint32_t(uint32_t r, uint32_t g, uint32_t b)> value;
  // Both functions take 5-bit levels, 0 to 31, whatever the depth, and scale them themselves.
  std::function<Rgb(uint32_t r, uint32_t g, uint32_t b)> colour;
};

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const DirectCase& c, std::ostream* out) { *out << c.name; }

class DirectColourTest : public testing::TestWithParam<DirectCase> {};

// Panel backgrounds: every pixel's own colour, odd widths for the row padding, black clear.
TEST_P(DirectColourTest, EveryPixelShowsItsColourAndBlackIsTransparent) {
  const DirectCase& c = GetParam();
  // Seven pixels take 14 bytes at 16 bits and 21 at 24 bits, so rows are padded to 16 and 24; at
  // 32 bits they need no padding.
  const int width = 7, height = 3;
  const auto levels = [](int x, int y) {
    // Stays within 0 to 31 for this size: pixel (6, 2) has levels 26, 7, 18. No two pixels share a
    // red level, because y stays below 4, so a pixel read from the wrong place shows.
    return std::array<uint32_t, 3>{uint32_t(x * 4 + y), uint32_t(31 - x * 4), uint32_t(y * 9)};
  };
  const auto dib = make_direct_dib({width, height, c.bits, c.masks, [&](int x, int y) {
                                      const auto l = levels(x, y);
                                      return c.value(l[0], l[1], l[2]);
                                    }});
  for (const bool as_file : {false, true}) {
    SCOPED_TRACE(as_file ? "as a .bmp file" : "as a packed DIB");
    const auto picture = as_file ? decode_bmp_file(bmp_file(dib)) : decode_dib(dib);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
        const auto l = levels(x, y);
        const Rgb expected = c.colour(l[0], l[1], l[2]);
        if (expected == kBlack) {
          EXPECT_EQ(picture->pixel(x, y), 0u);
        } else {
          EXPECT_EQ(colour_of(*picture, x, y), expected);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DirectColourTest,
    testing::Values(
        DirectCase{"sixteen_bits_555",
                   16,
                   {},
                   [](uint32_t r, uint32_t g, uint32_t b) { return r << 10 | g << 5 | b; },
                   [](uint32_t r, uint32_t g, uint32_t b) {
                     return Rgb{widened(r, 5), widened(g, 5), widened(b, 5)};
                   }},
        DirectCase{"sixteen_bits_565_masks",
                   16,
                   {0xf800, 0x07e0, 0x001f},
                   [](uint32_t r, uint32_t g, uint32_t b) { return r << 11 | (g * 2) << 5 | b; },
                   [](uint32_t r, uint32_t g, uint32_t b) {
                     // Green has six bits in this layout, so its level is doubled first: 31
                     // becomes 62, which widens to 251, not 255.
                     return Rgb{widened(r, 5), widened(g * 2, 6), widened(b, 5)};
                   }},
        DirectCase{
            "twenty_four_bits",
            24,
            {},
            [](uint32_t r, uint32_t g, uint32_t b) { return r * 8 << 16 | g * 8 << 8 | b * 8; },
            [](uint32_t r, uint32_t g, uint32_t b) {
              // The level times 8 already fills a byte, so nothing is widened: 31 gives 248.
              return Rgb{uint8_t(r * 8), uint8_t(g * 8), uint8_t(b * 8)};
            }},
        DirectCase{"thirty_two_bits",
                   32,
                   {},
                   [](uint32_t r, uint32_t g, uint32_t b) {
                     return 0xAB000000u | r * 8 << 16 | g * 8 << 8 | b * 8;  // the top byte unused
                   },
                   [](uint32_t r, uint32_t g, uint32_t b) {
                     return Rgb{uint8_t(r * 8), uint8_t(g * 8), uint8_t(b * 8)};
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DibDecoder, AColourMaskThatIsNoRunOfBitsIsRefusedNamingIt) {
  // 0xf00f has bits 12 to 15 and 0 to 3 set with a gap between them; the message is expected to
  // give it in decimal, 61455.
  const auto dib =
      make_direct_dib({2, 2, 16, {0xf00f, 0x07e0, 0x001f}, [](int, int) { return 1u; }});
  // Caught by hand because the text matters as well as the type. FAIL returns from the test and
  // does not throw, so it cannot land in the handler.
  try {
    decode_dib(dib);
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("colour mask 61455"), std::string::npos)
        << error.what();
  }
}

struct DamageCase {
  const char* name;
  size_t offset;   // byte to overwrite in a good 8-bit 4 x 4 DIB with a 2-colour palette
  uint32_t value;  // written as 4 bytes (2 for the 16-bit fields)
  int width;
  const char* message_part;
};

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DibDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DibDamageTest, IsRefusedNamingTheField) {
  const DamageCase& c = GetParam();
  auto dib = make_dib({4, 4, 8, false, {kBlack, kRed}, [](int, int) { return 1; }});
  // Writes the value lowest byte first. The width matters for the 16-bit fields: four bytes at
  // offset 12 would overwrite biBitCount as well as biPlanes.
  for (int i = 0; i < c.width; ++i) dib[c.offset + i] = (c.value >> (8 * i)) & 0xff;
  try {
    decode_dib(dib);
    FAIL() << "damaged bitmap was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
  }
}

// Offsets below 40 hit header fields. The palette ends at 40 + 2 * 4 = 48, so index_past_palette
// overwrites the first stored row with colour 5 of a two-colour palette. A height of 400 asks for
// 1600 bytes of rows where 16 exist, and 0x7fffffff rows of 4 bytes exceed what 32 bits can count.
INSTANTIATE_TEST_SUITE_P(
    Damage, DibDamageTest,
    testing::Values(DamageCase{"header_size_past_end", 0, 4000, 4, "biSize 4000"},
                    DamageCase{"zero_width", 4, 0, 4, "biWidth 0"},
                    DamageCase{"huge_height", 8, 0x7fffffff, 4, "biHeight"},
                    DamageCase{"two_planes", 12, 2, 2, "biPlanes 2"},
                    DamageCase{"two_bits", 14, 2, 2, "biBitCount 2"},
                    DamageCase{"run_length_compressed", 16, 1, 4, "biCompression 1"},
                    DamageCase{"palette_too_large", 32, 300, 4, "biClrUsed 300"},
                    DamageCase{"index_past_palette", 48, 0x05050505, 4, "colour 5"},
                    DamageCase{"rows_cut_short", 8, 400, 4, "pixel rows need"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DibDecoder, ATruncatedHeaderIsRefused) {
  // Longer than the 14-byte file header but shorter than the 40-byte info header.
  const std::vector<uint8_t> stub(20, 0);
  EXPECT_THROW(decode_dib(stub), std::runtime_error);
  EXPECT_THROW(decode_bmp_file(stub), std::runtime_error);
}

}  // namespace
}  // namespace picture
