/*
 * Writes bitmaps byte by byte: make_dib for palette pictures, make_direct_dib for direct colour,
 * both as an info header, then palette or masks, then padded rows. bmp_file reads that header back
 * to work out where the rows begin and puts a file header in front. shape_dib and solid_dib are
 * built on make_dib, and TestPictures serves such bitmaps by id.
 */
#include "test_dib.h"

#include <stdexcept>

namespace {
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xff);
  out.push_back(v >> 8);
}
// Lowest byte first, as the format stores its numbers; a negative height goes in as two's
// complement.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
}
}  // namespace

std::vector<uint8_t> make_dib(const DibSpec& dib) {
  if (dib.palette.size() > (1u << dib.bits)) throw std::invalid_argument("palette too large");
  std::vector<uint8_t> out;
  put_u32(out, 40);
  put_u32(out, dib.width);
  // A negative height marks rows stored from the top down.
  put_u32(out, dib.top_down ? -dib.height : dib.height);
  put_u16(out, 1);
  put_u16(out, dib.bits);
  put_u32(out, 0);  // uncompressed
  put_u32(out, 0);
  put_u32(out, 2835);
  put_u32(out, 2835);
  put_u32(out, dib.palette.size());
  put_u32(out, 0);
  // Palette entries are stored blue, green, red and a zero byte.
  for (const Rgb& c : dib.palette) { out.insert(out.end(), {c.b, c.g, c.r, 0}); }
  // Rows are padded to whole 4-byte units: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 = 2
  // units, 8 bytes.
  const size_t row_bytes = ((size_t(dib.width) * dib.bits + 31) / 32) * 4;
  for (int stored = 0; stored < dib.height; ++stored) {
    const int y = dib.top_down ? stored : dib.height - 1 - stored;
    std::vector<uint8_t> row(row_bytes, 0);
    for (int x = 0; x < dib.width; ++x) {
      const int per_byte = 8 / dib.bits;
      // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0. An
      // index too large for `bits` would spill into its neighbours.
      const int shift = 8 - dib.bits * (1 + x % per_byte);
      row[x / per_byte] |= uint8_t(dib.index_at(x, y) << shift);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<uint8_t> make_direct_dib(const DirectDibSpec& dib) {
  std::vector<uint8_t> out;
  put_u32(out, 40);
  put_u32(out, dib.width);
  put_u32(out, dib.height);  // bottom-up
  put_u16(out, 1);
  put_u16(out, dib.bits);
  put_u32(out, dib.masks.empty() ? 0 : 3);
  // Image size, the two resolutions, then the two colour counts; only the resolutions are not 0.
  for (int i = 0; i < 5; ++i) put_u32(out, i == 1 || i == 2 ? 2835 : 0);
  for (const uint32_t mask : dib.masks) put_u32(out, mask);
  const size_t bytes = dib.bits / 8;
  const size_t row_bytes = ((size_t(dib.width) * dib.bits + 31) / 32) * 4;
  for (int stored = 0; stored < dib.height; ++stored) {
    std::vector<uint8_t> row(row_bytes, 0);
    for (int x = 0; x < dib.width; ++x) {
      const uint32_t value = dib.value_at(x, dib.height - 1 - stored);
      for (size_t b = 0; b < bytes; ++b) row[x * bytes + b] = uint8_t(value >> (8 * b));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<uint8_t> bmp_file(const std::vector<uint8_t>& dib) {
  const auto u32 = [&](size_t at) {
    return uint32_t(dib[at]) | uint32_t(dib[at + 1]) << 8 | uint32_t(dib[at + 2]) << 16 |
           uint32_t(dib[at + 3]) << 24;
  };
  const uint32_t bits = dib[14] | dib[15] << 8;
  // A colour count of 0 stands for the full palette up to 8 bits, 256 entries at 8, and for no
  // palette above that.
  const uint32_t colours = u32(32) ? u32(32) : bits <= 8 ? 1u << bits : 0;
  // Three masks of 4 bytes follow the header only when it is the 40-byte one.
  const uint32_t masks = u32(16) == 3 && u32(0) == 40 ? 12 : 0;
  std::vector<uint8_t> out = {'B', 'M'};
  put_u32(out, uint32_t(14 + dib.size()));
  put_u32(out, 0);
  // Offset of the rows from the start of the file; for solid_dib, with two colours, 14 + 40 + 0 +
  // 8 = 62.
  put_u32(out, 14 + u32(0) + masks + 4 * colours);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

std::vector<uint8_t> shape_dib(int width, int height, Rgb colour,
                               const std::function<bool(int x, int y)>& inside) {
  // Index 0 is black and index 1 is `colour`, so `inside` picks the palette entry.
  return make_dib({width, height, 8, false, {kBlack, colour}, [&](int x, int y) {
                     return inside(x, y) ? 1 : 0;
                   }});
}

std::vector<uint8_t> solid_dib(int width, int height, Rgb colour) {
  return shape_dib(width, height, colour, [](int, int) { return true; });
}

TestPictures::TestPictures() {
  source_ = std::make_unique<picture::CachedPictureSource>(
      picture::packed_dib_loader([this](uint32_t id) -> std::optional<std::vector<uint8_t>> {
        auto it = dibs_.find(id);
        if (it == dibs_.end()) return std::nullopt;
        return it->second;
      }),
      "test pictures");
}
