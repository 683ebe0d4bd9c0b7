/*
 * Collects the pictures in a list, in the order they are added, and turns one into palette form on
 * request. A day-and-night pair becomes two entries sharing one drawing, so the red picture arises
 * in render, by tinting finished pixels after drawing and before quantising.
 */
#include "picture.h"

#include "night_tint.h"

namespace {

constexpr int kWindowBits = 1;

}  // namespace

void Catalogue::day(uint32_t id, int width, int height, int bits, Drawing draw) {
  pictures_.push_back({id, width, height, bits, Lighting::kDay, false, std::move(draw)});
}

void Catalogue::day_and_night(uint32_t plain_id, uint32_t red_id, int width, int height,
                              int day_bits, int night_bits, const Drawing& draw) {
  pictures_.push_back({plain_id, width, height, day_bits, Lighting::kDay, false, draw});
  pictures_.push_back({red_id, width, height, night_bits, Lighting::kNight, false, draw});
}

void Catalogue::window(uint32_t id, int width, int height, Drawing shape) {
  pictures_.push_back({id, width, height, kWindowBits, Lighting::kDay, true, std::move(shape)});
}

IndexedImage render(const Picture& picture, const Fonts& fonts) {
  // 1-bit pictures get hard edges: a blend has no colour to go to.
  const bool smooth = picture.bits_per_pixel > 1;
  Canvas canvas(picture.width, picture.height, fonts, smooth);
  picture.draw(canvas);
  RgbaImage image = canvas.pixels();
  for (Rgba8& p : image.pixels) {
    // An undrawn pixel keeps its low alpha, which quantise tests against the same threshold to
    // give it entry 0.
    if (p.a < kDrawnAlpha) continue;
    Rgb8 c{p.r, p.g, p.b};
    if (picture.is_window) {
      c = kWindowInside;
    } else if (picture.lighting == Lighting::kNight) {
      c = night_tint(c);
    }
    // Half-covered edges become fully opaque, because an indexed picture has no partial alpha.
    p = {c.r, c.g, c.b, 255};
  }
  return quantise(image, picture.bits_per_pixel);
}
