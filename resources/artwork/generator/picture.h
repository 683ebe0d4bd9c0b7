// The catalogue of every picture of the module: resource id, size, colour depth and the
// drawing. Each instrument adds its own pictures (adi_art.cpp, hsi_art.cpp, ...).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "canvas.h"
#include "quantise.h"

enum class Lighting {
  kDay,    // plain and bright variants
  kNight,  // the red variant: the day drawing in red-orange
};

using Drawing = std::function<void(const Canvas&)>;

struct Picture {
  uint32_t id;
  int width;
  int height;
  int bits_per_pixel;  // 1, 4 or 8
  Lighting lighting;
  bool is_window;  // drawn pixels are the visible window, (1,1,1); the rest black
  Drawing draw;
};

class Catalogue {
 public:
  // A picture with no red twin.
  void day(uint32_t id, int width, int height, int bits, Drawing draw);
  // One drawing stored twice: in day colours and, tinted, in night colours.
  void day_and_night(uint32_t plain_id, uint32_t red_id, int width, int height, int day_bits,
                     int night_bits, const Drawing& draw);
  // A 1-bit window picture; every pixel the shape covers is inside the window.
  void window(uint32_t id, int width, int height, Drawing shape);

  const std::vector<Picture>& pictures() const { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

// Draws, tints and quantises one picture.
IndexedImage render(const Picture& picture, const Fonts& fonts);

void add_adi_pictures(Catalogue& catalogue);
void add_hsi_pictures(Catalogue& catalogue);
void add_coord_pictures(Catalogue& catalogue);
void add_rmi_pictures(Catalogue& catalogue);
