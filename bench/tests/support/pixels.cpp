/*
 * Canvas wraps a cairo image surface with its drawing context and turns stored pixels back into
 * plain colours. Drawing goes through the context; at() and alpha_at() then read the surface's
 * memory through raw(), which flushes first. near() and describe() compare such colours and print
 * them.
 */
#include "pixels.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Canvas::Canvas(cairo_surface_t* adopted) : surface_(adopted), cr_(cairo_create(adopted)) {
  // A failed surface still gives cairo_create a context in an error state, so checking here, after
  // both members own their objects, releases both on the throw.
  if (cairo_surface_status(adopted) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a test canvas");
  }
}

int Canvas::width() const { return cairo_image_surface_get_width(surface()); }
int Canvas::height() const { return cairo_image_surface_get_height(surface()); }

namespace {
uint32_t raw(cairo_surface_t* surface, int x, int y) {
  // Cairo may hold drawing back; without the flush the memory could lack the latest strokes.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}
}  // namespace

Rgb Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height())
    throw std::out_of_range("pixel outside canvas");
  const uint32_t p = raw(surface(), x, y);
  const uint32_t a = p >> 24;
  if (a == 0) return kBlack;
  // ARGB32 stores colour multiplied by alpha, so this divides it out, rounding down: a stored 64
  // at alpha 128 gives 64 * 255 / 128 = 127. Alpha 0 has returned already, which keeps the
  // division valid.
  const auto channel = [&](int shift) { return uint8_t(((p >> shift) & 0xff) * 255 / a); };
  return {channel(16), channel(8), channel(0)};
}

uint8_t Canvas::alpha_at(int x, int y) const { return raw(surface(), x, y) >> 24; }

std::string Canvas::save(const std::string& name) const {
  // The process id keeps tests running in parallel from overwriting each other's images.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".png");
  cairo_surface_write_to_png(surface(), path.c_str());
  return path.string();
}

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
