// Small handmade bitmaps for the bench's tests: packed DIBs drawn from a function of the
// pixel, and a picture source that serves them by resource id.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bench/picture/picture_source.h"

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack = {0, 0, 0};

struct DibSpec {
  int width;
  int height;
  int bits = 8;  // 1, 4 or 8
  bool top_down = false;
  std::vector<Rgb> palette;                   // at most 2^bits colours
  std::function<int(int x, int y)> index_at;  // palette index of each pixel, y from the top
};

std::vector<uint8_t> make_dib(const DibSpec& dib);

// A direct-colour DIB of 16, 24 or 32 bits from the raw value of each pixel; with masks a
// BI_BITFIELDS one, the masks after its 40-byte header.
struct DirectDibSpec {
  int width;
  int height;
  int bits;
  std::vector<uint32_t> masks;                     // red, green, blue; empty: uncompressed
  std::function<uint32_t(int x, int y)> value_at;  // y from the top
};
std::vector<uint8_t> make_direct_dib(const DirectDibSpec& dib);

// The packed DIB as a .bmp file, its rows right after its header, masks and palette.
std::vector<uint8_t> bmp_file(const std::vector<uint8_t>& dib);

// A two-colour picture: `colour` where `inside` holds, black (transparent) elsewhere.
std::vector<uint8_t> shape_dib(int width, int height, Rgb colour,
                               const std::function<bool(int x, int y)>& inside);
// A whole picture in one colour.
std::vector<uint8_t> solid_dib(int width, int height, Rgb colour);

class TestPictures {
 public:
  TestPictures();
  void add(uint32_t resource_id, std::vector<uint8_t> dib) { dibs_[resource_id] = std::move(dib); }
  picture::PictureSource& source() { return *source_; }

 private:
  std::map<uint32_t, std::vector<uint8_t>> dibs_;
  std::unique_ptr<picture::CachedPictureSource> source_;
};

#include <ostream>
inline void PrintTo(const Rgb& c, std::ostream* out) {
  *out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
