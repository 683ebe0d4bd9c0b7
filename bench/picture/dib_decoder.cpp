/*
 * Turns DIB bytes into a Picture in two steps: read_layout checks the header and works out where
 * masks, palette and rows lie, then decode_rows reads by that layout. decode_dib and
 * decode_bmp_file share both steps and differ in where the rows start. Malformed input ends in
 * fail, which throws, so no half-filled picture is returned. Direct-colour pixels go through the
 * channel masks and indexed ones through the palette; in both, a colour of zero becomes the pixel
 * 0, which is fully transparent.
 */
#include "dib_decoder.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace picture {

namespace {

constexpr size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr size_t kFileHeaderSize = 14;  // BITMAPFILEHEADER
constexpr uint16_t kBmpMagic = 0x4d42;  // "BM"
constexpr uint32_t kUncompressed = 0;   // BI_RGB
constexpr uint32_t kBitFields = 3;      // BI_BITFIELDS: 16 or 32 bits with colour masks
constexpr size_t kMasksSize = 12;       // red, green, blue masks after a 40-byte header
constexpr uint32_t kRgb555[3] = {0x7c00, 0x03e0, 0x001f};  // 16-bit BI_RGB
constexpr uint32_t kRgb888[3] = {0xff0000, 0x00ff00, 0x0000ff};
constexpr int32_t kMaxSide = 16384;  // far beyond any gauge picture
constexpr uint32_t kOpaque = 0xff000000u;

uint16_t u16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t u32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("bitmap: " + what); }

// True when [offset, offset + length) lies inside a buffer of `size` bytes, without overflow.
bool fits(size_t offset, size_t length, size_t size) {
  // The first test must come first: with offset 50 and size 40 the subtraction would wrap to a
  // huge number and let the range through.
  return offset <= size && length <= size - offset;
}

struct DibLayout {
  int32_t width;
  int32_t height;  // always positive here
  bool top_down;
  uint16_t bits;
  uint32_t colours;  // palette entries (a direct-colour DIB may carry an unused palette)
  size_t palette_offset;
  size_t rows_offset;  // of a packed DIB: after the masks and the palette
  size_t row_bytes;
  uint32_t masks[3];  // red, green, blue of a direct-colour DIB
};

bool direct_colour(uint16_t bits) { return bits == 16 || bits == 24 || bits == 32; }

// A channel's bits under its mask widened to 8 bits as Windows draws them: a narrower
// channel's bits repeated below themselves (5 bits abcde: abcdeabc), a wider one's top 8.
uint32_t channel(uint32_t pixel, uint32_t mask) {
  int shift = 0, bits = 0;
  while (!((mask >> shift) & 1)) ++shift;
  while ((mask >> (shift + bits)) & 1 && shift + bits < 32) ++bits;
  // The mask's lowest bit moves down to bit 0: under mask 0x7c00 the pixel 0x4000 gives level 16.
  const uint32_t level = (pixel & mask) >> shift;
  if (bits >= 8) return level >> (bits - 8);
  uint32_t widened = 0;
  int filled = 0;
  // Whole copies are appended until at least 8 bits are filled, and the surplus is then cut from
  // the low end. Level 16 of 5 bits becomes 10000 10000, and dropping 2 bits leaves 10000100, or
  // 132; level 31 becomes 255, so full brightness stays full.
  for (; filled < 8; filled += bits) widened = widened << bits | level;
  return (widened >> (filled - 8)) & 0xff;
}

// A mask must be one run of bits: anything else is no colour channel.
bool one_run(uint32_t mask) {
  if (mask == 0) return false;
  while (!(mask & 1)) mask >>= 1;
  // With the trailing zeros gone, a single run plus one shares no bit with the run: 0x1f & 0x20 is
  // 0, while 0x5 & 0x6 is not. A zero mask has to be refused earlier, as the loops here and in
  // channel look for a set bit.
  return (mask & (mask + 1)) == 0;
}

DibLayout read_layout(std::span<const uint8_t> dib) {
  if (dib.size() < kInfoHeaderSize) {
    fail("header needs " + std::to_string(kInfoHeaderSize) + " bytes, have " +
         std::to_string(dib.size()));
  }
  // The size test above covers each fixed field read below, the last of which ends at byte 36.
  const uint32_t header_size = u32(dib, 0);
  if (header_size < kInfoHeaderSize || header_size > dib.size()) {
    fail("biSize " + std::to_string(header_size) + " is not a header inside " +
         std::to_string(dib.size()) + " bytes");
  }
  DibLayout layout{};
  layout.width = static_cast<int32_t>(u32(dib, 4));
  const int32_t raw_height = static_cast<int32_t>(u32(dib, 8));
  const uint16_t planes = u16(dib, 12);
  layout.bits = u16(dib, 14);
  const uint32_t compression = u32(dib, 16);
  const uint32_t colours_used = u32(dib, 32);

  if (layout.width <= 0 || layout.width > kMaxSide) fail("biWidth " + std::to_string(layout.width));
  // The range is checked before the sign is dropped, because the lowest int32 value has no
  // positive counterpart. With both sides limited to 16384 and at most 4 bytes a pixel, the rows
  // come to no more than 2^30 bytes.
  if (raw_height == 0 || raw_height < -kMaxSide || raw_height > kMaxSide) {
    fail("biHeight " + std::to_string(raw_height));
  }
  layout.top_down = raw_height < 0;
  layout.height = layout.top_down ? -raw_height : raw_height;
  if (planes != 1) fail("biPlanes " + std::to_string(planes) + ", expected 1");
  if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && !direct_colour(layout.bits)) {
    fail("biBitCount " + std::to_string(layout.bits) + ", expected 1, 4, 8, 16, 24 or 32");
  }
  // Masks are accepted for 16 and 32 bits only; compression 3 with any other depth is refused
  // below.
  const bool fields = compression == kBitFields && (layout.bits == 16 || layout.bits == 32);
  if (compression != kUncompressed && !fields) {
    fail("biCompression " + std::to_string(compression) + " with " + std::to_string(layout.bits) +
         " bits, only uncompressed rows are read");
  }
  size_t masks_end = header_size;
  const uint32_t* defaults = layout.bits == 16 ? kRgb555 : kRgb888;
  std::copy(defaults, defaults + 3, layout.masks);
  if (fields) {
    // A 40-byte header has the masks after it; a larger one holds them itself.
    const size_t at = kInfoHeaderSize;
    // The masks are read from byte 40 in either case, but only after a 40-byte header do they push
    // the palette back, to byte 52.
    if (header_size == kInfoHeaderSize) masks_end += kMasksSize;
    if (!fits(at, kMasksSize, dib.size())) {
      fail("colour masks end past " + std::to_string(dib.size()) + " bytes");
    }
    for (int i = 0; i < 3; ++i) {
      layout.masks[i] = u32(dib, at + 4 * i);
      if (!one_run(layout.masks[i])) {
        fail("colour mask " + std::to_string(layout.masks[i]) + " is not one run of bits");
      }
    }
  }
  const uint32_t max_colours = direct_colour(layout.bits) ? 256u : 1u << layout.bits;
  // This limit also keeps the palette within the 256 entries decode_rows reserves for it.
  if (colours_used > max_colours) {
    fail("biClrUsed " + std::to_string(colours_used) + " exceeds " + std::to_string(max_colours));
  }
  // A count of 0 means a full palette for indexed pixels, so 16 entries at 4 bits, but no palette
  // at all for direct colour.
  layout.colours = colours_used || direct_colour(layout.bits) ? colours_used : max_colours;
  layout.palette_offset = masks_end;
  if (!fits(layout.palette_offset, size_t(layout.colours) * 4, dib.size())) {
    fail("palette of " + std::to_string(layout.colours) + " colours ends past " +
         std::to_string(dib.size()) + " bytes");
  }
  layout.rows_offset = layout.palette_offset + size_t(layout.colours) * 4;
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, rounded up to 3
  // words, so 12 bytes.
  layout.row_bytes = ((size_t(layout.width) * layout.bits + 31) / 32) * 4;
  return layout;
}

std::unique_ptr<Picture> decode_rows(std::span<const uint8_t> dib, const DibLayout& layout,
                                     size_t rows_offset) {
  const size_t rows_size = layout.row_bytes * size_t(layout.height);
  // This one check covers each row read in the loops below, which do no bounds checks of their own
  // on the rows.
  if (!fits(rows_offset, rows_size, dib.size())) {
    fail("pixel rows need " + std::to_string(rows_size) + " bytes at offset " +
         std::to_string(rows_offset) + ", have " + std::to_string(dib.size()));
  }
  uint32_t palette[256];
  for (uint32_t i = 0; i < layout.colours; ++i) {
    const size_t at = layout.palette_offset + 4 * i;
    // Palette entries are stored blue, green, red, then a fourth byte that is not read.
    const uint32_t rgb = uint32_t(dib[at + 2]) << 16 | uint32_t(dib[at + 1]) << 8 | dib[at];
    palette[i] = rgb == 0 ? 0 : (kOpaque | rgb);  // pure black is transparent
  }
  std::vector<uint32_t> pixels(size_t(layout.width) * layout.height);
  if (direct_colour(layout.bits)) {
    const size_t bytes = layout.bits / 8;
    for (int32_t y = 0; y < layout.height; ++y) {
      // The picture is filled from the top, so bottom-up data is read from its last stored row:
      // with height 10, y 0 takes row 9.
      const int32_t stored_row = layout.top_down ? y : layout.height - 1 - y;
      const uint8_t* row = dib.data() + rows_offset + layout.row_bytes * size_t(stored_row);
      for (int32_t x = 0; x < layout.width; ++x) {
        uint32_t value = 0;
        // Pixel bytes are joined low byte first, the order in which the masks are defined.
        for (size_t b = 0; b < bytes; ++b) value |= uint32_t(row[x * bytes + b]) << (8 * b);
        const uint32_t rgb = channel(value, layout.masks[0]) << 16 |
                             channel(value, layout.masks[1]) << 8 | channel(value, layout.masks[2]);
        pixels[size_t(y) * layout.width + x] = rgb == 0 ? 0 : (kOpaque | rgb);
      }
    }
    return std::make_unique<Picture>(layout.width, layout.height, std::move(pixels));
  }
  const uint32_t index_mask = (1u << layout.bits) - 1;
  const int per_byte = 8 / layout.bits;
  for (int32_t y = 0; y < layout.height; ++y) {
    const int32_t stored_row = layout.top_down ? y : layout.height - 1 - y;
    const uint8_t* row = dib.data() + rows_offset + layout.row_bytes * size_t(stored_row);
    for (int32_t x = 0; x < layout.width; ++x) {
      // The leftmost pixel sits in a byte's highest bits. At 4 bits x 0 shifts by 4 and x 1 by 0;
      // at 1 bit x 10 is in byte 1, shifted by 5.
      const int shift = 8 - layout.bits * (1 + x % per_byte);
      const uint32_t index = (row[x / per_byte] >> shift) & index_mask;
      // A palette may be shorter than the depth allows, and its entries past layout.colours are
      // never set, so such an index must not be looked up.
      if (index >= layout.colours) {
        fail("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") uses colour " +
             std::to_string(index) + " of a " + std::to_string(layout.colours) + "-colour palette");
      }
      pixels[size_t(y) * layout.width + x] = palette[index];
    }
  }
  return std::make_unique<Picture>(layout.width, layout.height, std::move(pixels));
}

}  // namespace

std::unique_ptr<Picture> decode_dib(std::span<const uint8_t> dib) {
  const DibLayout layout = read_layout(dib);
  return decode_rows(dib, layout, layout.rows_offset);
}

std::unique_ptr<Picture> decode_bmp_file(std::span<const uint8_t> file) {
  if (file.size() < kFileHeaderSize) fail("file of " + std::to_string(file.size()) + " bytes");
  if (u16(file, 0) != kBmpMagic) fail("file does not start with \"BM\"");
  const uint32_t rows_at = u32(file, 10);
  // Refusing offsets below 14 keeps the subtraction at the end from wrapping. An offset equal to
  // the file size passes here but fails in decode_rows, since a picture has at least one row.
  if (rows_at < kFileHeaderSize || rows_at > file.size()) {
    fail("bfOffBits " + std::to_string(rows_at) + " lies outside the file of " +
         std::to_string(file.size()) + " bytes");
  }
  const std::span<const uint8_t> dib = file.subspan(kFileHeaderSize);
  // bfOffBits counts from the start of the file and the DIB starts 14 bytes in: 54 becomes 40. The
  // rows need not follow the palette directly, so the layout's own rows_offset is not used.
  return decode_rows(dib, read_layout(dib), rows_at - kFileHeaderSize);
}

}  // namespace picture
