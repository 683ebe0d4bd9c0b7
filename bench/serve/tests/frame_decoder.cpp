#include "frame_decoder.h"

#include <cairo.h>

#include <cstring>
#include <stdexcept>

#include "bench/handles/cairo_handles.h"
#include "bench/serve/picture_tiles.h"

namespace serve_test {

namespace {

uint32_t le(const std::string& s, size_t at, int bytes) {
  if (at + bytes > s.size()) throw std::runtime_error("a frame message cut short");
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | uint8_t(s[at + i]);
  return value;
}

struct PngReader {
  const std::string& bytes;
  size_t at;
  size_t end;
};

cairo_status_t read_png(void* closure, unsigned char* data, unsigned int length) {
  PngReader& r = *static_cast<PngReader*>(closure);
  if (r.at + length > r.end) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r.bytes.data() + r.at, length);
  r.at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void DecodedPicture::apply(const std::string& message) {
  if (le(message, 0, 1) != serve::kFrameMessage) throw std::runtime_error("not a frame message");
  const uint32_t tiles = le(message, 2, 2);
  frame = le(message, 4, 4);
  const int w = int(le(message, 8, 2));
  const int h = int(le(message, 10, 2));
  if (w != width || h != height) {
    width = w;
    height = h;
    pixels.assign(size_t(w) * h, 0);
  }
  size_t at = 12;
  for (uint32_t t = 0; t < tiles; ++t) {
    const int x = int(le(message, at, 2));
    const int y = int(le(message, at + 2, 2));
    const size_t length = le(message, at + 4, 4);
    at += 8;
    PngReader reader{message, at, at + length};
    const handles::OwnedCairoSurface owned(
        cairo_image_surface_create_from_png_stream(read_png, &reader));
    cairo_surface_t* tile = owned.get();
    if (cairo_surface_status(tile) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("a tile that is no PNG");
    }
    const int tw = cairo_image_surface_get_width(tile);
    const int th = cairo_image_surface_get_height(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const unsigned char* data = cairo_image_surface_get_data(tile);
    for (int row = 0; row < th && y + row < height; ++row) {
      for (int col = 0; col < tw && x + col < width; ++col) {
        uint32_t p;
        std::memcpy(&p, data + size_t(row) * stride + size_t(col) * 4, 4);
        pixels[size_t(y + row) * width + x + col] = p & 0xFFFFFF;
      }
    }
    at += length;
  }
}

}  // namespace serve_test
