// Reading rendered pixels back in tests.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "bench/handles/cairo_handles.h"
#include "test_dib.h"

// An ARGB32 image surface that owns itself.
class Canvas {
 public:
  Canvas(int width, int height);
  explicit Canvas(cairo_surface_t* adopted);

  cairo_surface_t* surface() const { return surface_.get(); }
  cairo_t* context() const { return cr_.get(); }
  int width() const;
  int height() const;
  // The colour at a pixel, un-premultiplied; alpha 0 reads as black.
  Rgb at(int x, int y) const;
  uint8_t alpha_at(int x, int y) const;
  // Writes the image for a failing test to look at; returns the path.
  std::string save(const std::string& name) const;

 private:
  handles::OwnedCairoSurface surface_;
  handles::OwnedCairo cr_;
};

// True when two colours differ by at most `tolerance` in every channel.
bool near(Rgb a, Rgb b, int tolerance = 24);
std::string describe(Rgb c);
