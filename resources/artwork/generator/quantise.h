// Reduces a drawn picture to a palette of 2, 16 or 256 colours. Entry 0 is pure black, the
// panel's transparent colour, and only pixels left undrawn (less than half covered) get it:
// every drawn pixel, edges included, maps to one of the other entries, none of which is black.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "inks.h"

// A pixel at least half covered counts as drawn; a less covered one stays transparent.
constexpr uint8_t kDrawnAlpha = 128;

struct IndexedImage {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  std::vector<Rgb8> palette;     // exactly 1 << bits_per_pixel entries
  std::vector<uint8_t> indices;  // row by row from the top
  uint8_t at(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

IndexedImage quantise(const RgbaImage& image, int bits_per_pixel);
