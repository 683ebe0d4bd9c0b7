// A decoded bitmap ready for drawing: premultiplied ARGB pixels, pure black made transparent,
// with the cairo surfaces the renderer draws from (day colours, darkened for night, and the
// alpha mask of a window picture). The darkened, tinted and mask copies are made on first use,
// each once and under the picture's lock, so threads that draw one picture at the same time
// (a window's background, drawn by every worker of a render) never see one half made.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "bench/handles/cairo_handles.h"

namespace picture {

class Picture {
 public:
  // Pixels are 0xAARRGGBB, premultiplied, row by row from the top.
  Picture(int width, int height, std::vector<uint32_t> pixels);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  bool opaque_at(int x, int y) const { return (pixel(x, y) >> 24) != 0; }

  // The smallest rectangle holding every opaque pixel (width 0 when there is none).
  struct Box {
    int left, top, width, height;
  };
  const Box& opaque_box() const { return opaque_box_; }

  cairo_surface_t* day() const { return day_.get(); }
  // The picture with every colour scaled down, for unlit elements at night.
  cairo_surface_t* darkened() const;
  // The picture with each channel multiplied by red, green, blue / 255: the colours a
  // panel.cfg gives its lighting.
  cairo_surface_t* tinted(uint8_t red, uint8_t green, uint8_t blue) const;
  // Opaque pixels as an A8 mask: how a window picture cuts out the visible window.
  cairo_surface_t* mask() const;

 private:
  // Each surface is made over the pixels declared before it, and so goes before them.
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  Box opaque_box_;
  handles::OwnedCairoSurface day_;
  mutable std::mutex copies_mutex_;  // guards the copies below, made on first use
  mutable std::vector<uint32_t> darkened_pixels_;
  mutable handles::OwnedCairoSurface darkened_;
  struct Tinted {
    std::vector<uint32_t> pixels;
    handles::OwnedCairoSurface surface;
  };
  mutable std::map<uint32_t, Tinted> tinted_;  // by 0xRRGGBB of the tint
  mutable std::vector<uint8_t> mask_bytes_;
  mutable handles::OwnedCairoSurface mask_;
};

// Share of its day brightness an unlit element keeps at night.
constexpr double kNightBrightness = 0.22;

}  // namespace picture
