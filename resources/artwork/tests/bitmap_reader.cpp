/*
 * Parses an uncompressed palette bitmap strictly, throwing a runtime_error at the first field that
 * disagrees with the rest. A file is its 14-byte header followed by the same data a resource
 * holds, so the file parser checks that header and hands the remainder to the resource parser. The
 * result owns its palette and indices and does not refer to the input bytes.
 */
#include "bitmap_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Assembles the number byte by byte, lowest first, so neither alignment nor the machine's byte
// order matters.
uint32_t u32(std::span<const uint8_t> bytes, size_t at) {
  if (at + 4 > bytes.size()) throw std::runtime_error("bitmap ends at byte " + std::to_string(at));
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

uint16_t u16(std::span<const uint8_t> bytes, size_t at) {
  if (at + 2 > bytes.size()) throw std::runtime_error("bitmap ends at byte " + std::to_string(at));
  return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

void expect(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

Bitmap parse_bitmap_resource(std::span<const uint8_t> dib) {
  expect(u32(dib, 0) == kInfoHeaderSize, "header size is not 40");
  Bitmap bitmap;
  const int32_t width = int32_t(u32(dib, 4));
  const int32_t height = int32_t(u32(dib, 8));
  // Height is signed in this format, and a negative one means rows stored from the top, which is
  // rejected here.
  expect(width > 0 && height > 0, "not a bottom-up bitmap of positive size");
  bitmap.width = width;
  bitmap.height = height;
  expect(u16(dib, 12) == 1, "planes is not 1");
  bitmap.bits_per_pixel = u16(dib, 14);
  expect(bitmap.bits_per_pixel == 1 || bitmap.bits_per_pixel == 4 || bitmap.bits_per_pixel == 8,
         "bits per pixel is " + std::to_string(bitmap.bits_per_pixel));
  expect(u32(dib, 16) == 0, "compressed");
  const uint32_t colours_used = u32(dib, 32);
  // Zero in this field stands for the full palette: 16 colours at 4 bits.
  const uint32_t palette_size = colours_used == 0 ? 1u << bitmap.bits_per_pixel : colours_used;
  expect(palette_size <= 1u << bitmap.bits_per_pixel, "palette larger than the depth allows");
  for (uint32_t i = 0; i < palette_size; ++i) {
    const size_t at = kInfoHeaderSize + 4 * i;
    expect(at + 4 <= dib.size(), "palette runs past the end");
    // Entries are stored as blue, green, red and a spare byte, hence the reversed order.
    bitmap.palette.push_back({dib[at + 2], dib[at + 1], dib[at]});
  }
  // Rows are padded to a multiple of 4 bytes: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 = 2
  // words, so 8 bytes.
  const size_t stride = ((size_t(width) * size_t(bitmap.bits_per_pixel) + 31) / 32) * 4;
  const size_t pixels_at = kInfoHeaderSize + 4 * palette_size;
  expect(u32(dib, 20) == stride * size_t(height), "image size field is wrong");
  // With the exact size established, the pixel loop can index the data without further bounds
  // checks.
  expect(dib.size() == pixels_at + stride * size_t(height),
         "pixel data is " + std::to_string(dib.size() - pixels_at) + " bytes, expected " +
             std::to_string(stride * size_t(height)));
  const int per_byte = 8 / bitmap.bits_per_pixel;
  const uint8_t mask = uint8_t((1u << bitmap.bits_per_pixel) - 1);
  bitmap.indices.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    // The bottom row is stored first, so y = 0 reads the last stored row.
    const size_t row = pixels_at + size_t(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const int shift = 8 - bitmap.bits_per_pixel * (x % per_byte + 1);
      const uint8_t index = uint8_t((dib[row + size_t(x / per_byte)] >> shift) & mask);
      expect(index < palette_size, "pixel index beyond the palette");
      bitmap.indices[size_t(y) * size_t(width) + size_t(x)] = index;
    }
  }
  return bitmap;
}

Bitmap parse_bitmap_file(std::span<const uint8_t> file) {
  // The length is tested first, so the two signature bytes exist when they are read.
  expect(file.size() > kFileHeaderSize && file[0] == 'B' && file[1] == 'M', "no BM signature");
  expect(u32(file, 2) == file.size(), "file size field is wrong");
  const std::span<const uint8_t> dib = file.subspan(kFileHeaderSize);
  const Bitmap bitmap = parse_bitmap_resource(dib);
  // Checked last because the expected offset depends on the palette size just parsed.
  expect(u32(file, 10) == kFileHeaderSize + kInfoHeaderSize + 4 * bitmap.palette.size(),
         "pixel offset field is wrong");
  return bitmap;
}

// Binary mode keeps bytes unchanged on every platform. An empty file gives an empty vector, which
// parse_bitmap_file rejects.
std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
