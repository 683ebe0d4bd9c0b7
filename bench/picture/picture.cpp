/*
 * Checks the pixels and finds their opaque box once, at construction, then makes the darkened,
 * tinted and mask copies when first asked for. Each copy fills a buffer the picture owns and wraps
 * a cairo surface around it. Callers get plain pointers, which stay the picture's and last as long
 * as it does.
 */
#include "picture.h"

#include <algorithm>
#include <stdexcept>

namespace picture {

namespace {

// Cairo draws straight from `data` without copying it, so the buffer must outlive the surface and
// must not be reallocated while the surface exists.
handles::OwnedCairoSurface wrap(void* data, cairo_format_t format, int width, int height) {
  handles::OwnedCairoSurface surface(
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), format, width, height,
                                          cairo_format_stride_for_width(format, width)));
  // On failure cairo returns a surface in an error state rather than null, so the status has to be
  // asked for.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cairo: ") +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return surface;
}

uint32_t darken(uint32_t argb) {
  const auto channel = [&](int shift) {
    // Adding 0.5 rounds to nearest: 255 * 0.22 is 56.1 and gives 56. Alpha is kept, and since
    // colours only shrink, the pixel stays validly premultiplied.
    return static_cast<uint32_t>(((argb >> shift) & 0xff) * kNightBrightness + 0.5) << shift;
  };
  return (argb & 0xff000000u) | channel(16) | channel(8) | channel(0);
}

uint32_t multiply(uint32_t argb, uint32_t tint) {
  const auto channel = [&](int shift) {
    const uint32_t product = ((argb >> shift) & 0xff) * ((tint >> shift) & 0xff);
    // Adding 127 rounds the division to nearest: 200 tinted by 128 is 25600 / 255, so 100. A tint
    // of 255 leaves the channel unchanged.
    return ((product + 127) / 255) << shift;
  };
  return (argb & 0xff000000u) | channel(16) | channel(8) | channel(0);
}

}  // namespace

Picture::Picture(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // The test reads pixels_ because the parameter has already been moved from.
  if (width <= 0 || height <= 0 || pixels_.size() != static_cast<size_t>(width) * height) {
    throw std::invalid_argument("picture size does not match its pixels");
  }
  // The bounds start inside out so that the first opaque pixel sets all four; a right still at -1
  // means there was none. A lone pixel at (3,2) gives the box 3, 2, 1, 1.
  int left = width_, right = -1, top = height_, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!opaque_at(x, y)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  opaque_box_ = right < 0 ? Box{0, 0, 0, 0} : Box{left, top, right - left + 1, bottom - top + 1};
  day_ = wrap(pixels_.data(), CAIRO_FORMAT_ARGB32, width_, height_);
}

cairo_surface_t* Picture::darkened() const {
  std::lock_guard lock(copies_mutex_);
  if (!darkened_) {
    darkened_pixels_.resize(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) darkened_pixels_[i] = darken(pixels_[i]);
    darkened_ = wrap(darkened_pixels_.data(), CAIRO_FORMAT_ARGB32, width_, height_);
  }
  return darkened_.get();
}

cairo_surface_t* Picture::tinted(uint8_t red, uint8_t green, uint8_t blue) const {
  std::lock_guard lock(copies_mutex_);
  const uint32_t tint = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
  // A new tint gets an empty entry here, and its null surface marks it as still to be made. Map
  // entries do not move when others are added, so surfaces handed out earlier stay valid.
  Tinted& tinted = tinted_[tint];
  if (!tinted.surface) {
    tinted.pixels.resize(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) tinted.pixels[i] = multiply(pixels_[i], tint);
    tinted.surface = wrap(tinted.pixels.data(), CAIRO_FORMAT_ARGB32, width_, height_);
  }
  return tinted.surface.get();
}

cairo_surface_t* Picture::mask() const {
  std::lock_guard lock(copies_mutex_);
  if (!mask_) {
    // Cairo pads A8 rows, to 8 bytes for a width of 5, so rows are addressed by stride and not by
    // width.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width_);
    mask_bytes_.assign(static_cast<size_t>(stride) * height_, 0);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        mask_bytes_[static_cast<size_t>(y) * stride + x] = static_cast<uint8_t>(pixel(x, y) >> 24);
      }
    }
    mask_ = wrap(mask_bytes_.data(), CAIRO_FORMAT_A8, width_, height_);
  }
  return mask_.get();
}

}  // namespace picture
