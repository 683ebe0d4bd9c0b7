// Reads the Windows bitmaps the artwork is made of, as a .bmp file or as the bitmap resource
// (the same without its 14-byte file header). Throws std::runtime_error naming the fault.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Colour {
  uint8_t r, g, b;
  friend bool operator==(Colour, Colour) = default;
};

constexpr Colour kBlack = {0, 0, 0};
constexpr Colour kWindowColour = {1, 1, 1};

struct Bitmap {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  std::vector<Colour> palette;
  std::vector<uint8_t> indices;  // row by row from the top

  uint8_t index(int x, int y) const { return indices[size_t(y) * size_t(width) + size_t(x)]; }
  Colour colour(int x, int y) const { return palette[index(x, y)]; }
  // Pure black is the panel's transparent colour.
  bool transparent(int x, int y) const { return colour(x, y) == kBlack; }
};

Bitmap parse_bitmap_resource(std::span<const uint8_t> dib);
Bitmap parse_bitmap_file(std::span<const uint8_t> file);

std::vector<uint8_t> read_file(const std::string& path);
