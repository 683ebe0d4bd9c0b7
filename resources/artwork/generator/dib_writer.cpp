/*
 * Turns a palette image into the bytes of an uncompressed bitmap file. Sizes and offsets are
 * worked out first, because the headers state them ahead of the data they describe; everything is
 * then appended strictly in file order.
 */
#include "dib_writer.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kNoCompression = 0;     // BI_RGB
constexpr int32_t kPixelsPerMetre = 2835;  // 72 dots per inch
constexpr uint16_t kOnePlane = 1;

// Rounds a row up to whole 32-bit words: 242 pixels at 4 bits are 968 bits, so 31 words or 124
// bytes.
uint32_t row_stride(const IndexedImage& image) {
  return ((uint32_t(image.width) * uint32_t(image.bits_per_pixel) + 31) / 32) * 4;
}

}  // namespace

Bytes bitmap_file(const IndexedImage& image) {
  const uint32_t stride = row_stride(image);
  const uint32_t palette_bytes = uint32_t(image.palette.size()) * 4;
  const uint32_t pixel_bytes = stride * uint32_t(image.height);
  const uint32_t pixels_at = kFileHeaderSize + kInfoHeaderSize + palette_bytes;

  Bytes out;
  out.reserve(pixels_at + pixel_bytes);
  put_tag(out, "BM");
  put_u32(out, pixels_at + pixel_bytes);
  put_u32(out, 0);  // two reserved words
  put_u32(out, pixels_at);

  put_u32(out, kInfoHeaderSize);
  put_u32(out, uint32_t(image.width));
  put_u32(out, uint32_t(image.height));  // positive: rows stored bottom-up
  put_u16(out, kOnePlane);
  put_u16(out, uint16_t(image.bits_per_pixel));
  put_u32(out, kNoCompression);
  put_u32(out, pixel_bytes);
  put_u32(out, uint32_t(kPixelsPerMetre));
  put_u32(out, uint32_t(kPixelsPerMetre));
  // Readers take 0 as 2 to the power of bits_per_pixel, so the palette must hold exactly that many
  // entries.
  put_u32(out, 0);  // colours used: the whole palette
  put_u32(out, 0);  // colours important: all

  for (const Rgb8& c : image.palette) {
    put_u8(out, c.b);
    put_u8(out, c.g);
    put_u8(out, c.r);
    put_u8(out, 0);
  }

  const int per_byte = 8 / image.bits_per_pixel;
  for (int y = image.height - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < image.width; ++x) {
      // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0. An
      // index wider than bits_per_pixel could spill into a neighbour.
      const int shift = 8 - image.bits_per_pixel * (x % per_byte + 1);
      row[size_t(x / per_byte)] |= uint8_t(image.at(x, y) << shift);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}
