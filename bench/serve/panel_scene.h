// What a served frame draws, as the pages can draw it themselves: per gauge its clip and,
// in tree order, each shown picture with the transform from device pixels to its pixels
// (16.16 fixed point) and the window mask it is seen through. The page and the server run
// the same integer compositing on it (scene_compositor), so that its result, the frame's
// prediction, is the same to the bit on both sides; the server then sends only what its
// cairo drawing differs from that prediction by, which is nothing wherever the two drew
// alike (docs/web.md, "The picture's updates").
#pragma once

#include <cairo.h>

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/cycle/gauge_frame.h"
#include "bench/host/panel_light.h"
#include "bench/layout/panel_layout.h"
#include "bench/picture/picture_source.h"

namespace serve {

// device pixel (x, y) -> picture pixel: x' = xx x + xy y + x0, y' = yx x + yy y + y0, 16.16.
struct FixedAffine {
  int32_t xx, xy, x0, yx, yy, y0;
  bool operator==(const FixedAffine&) const = default;
};

struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelBox&) const = default;
};
PixelBox intersection(const PixelBox& a, const PixelBox& b);

constexpr uint16_t kNoMask = 0xffff;

struct SceneOp {
  uint16_t source = 0;  // picture number
  uint16_t mask = kNoMask;
  PixelBox limit;  // the device pixels it may change: inside its gauge's clip
  FixedAffine to_source{};
  FixedAffine to_mask{};
};

struct SceneGauge {
  PixelBox clip;
  std::vector<SceneOp> ops;
};

struct Scene {
  int width = 0;
  int height = 0;
  std::vector<SceneGauge> gauges;
};

// The pictures scenes name, numbered in the order they were first drawn; a page is sent
// each one's pixels once, before a frame that draws it. A picture is known by its pixels, so
// that a panel opened again (a scenario's restart, another window) keeps the numbers of the
// pictures it shares with the last one and pages are not sent them again.
class ScenePictures {
 public:
  struct Entry {
    cairo_surface_t* surface;  // the open panel's; null for a picture it has not drawn yet
    int width, height;
    bool alpha_only;            // an A8 mask; otherwise premultiplied ARGB
    const std::string* pixels;  // packed_pixels of it
  };
  // The surface's number, and whether its picture is new.
  std::pair<uint16_t, bool> number(cairo_surface_t* surface);
  const Entry& entry(uint16_t number) const { return entries_.at(number); }
  size_t size() const { return entries_.size(); }
  // The open panel's surfaces are gone: the numbers and their pixels stay.
  void forget_surfaces();

 private:
  struct Content {
    int width, height;
    bool alpha_only;
    std::string pixels;
    auto operator<=>(const Content&) const = default;
  };
  std::map<cairo_surface_t*, uint16_t> numbers_;  // the open panel's surfaces
  std::map<Content, uint16_t> by_content_;
  std::vector<Entry> entries_;
};

// The scene of one panel frame drawn at `scale` device pixels per panel pixel, as
// render::draw_panel draws it. Pictures it names for the first time are added to `numbers`.
Scene panel_scene(const layout::PanelLayout& layout, const std::vector<cycle::GaugeFrame>& frames,
                  picture::PictureSource& pictures, host::PanelLight light, double scale,
                  ScenePictures& numbers);

// The scene as bytes, all little-endian:
//   u16 width  u16 height  u16 gauges
//   per gauge: u16 x  u16 y  u16 width  u16 height (its clip)  u16 ops
//   per op: u16 source  u16 mask  i16 x  i16 y  u16 width  u16 height (its limit)
//           i32 xx xy x0 yx yy y0 (to the source)  and, with a mask, six more (to the mask)
std::string encode_scene(const Scene& scene);
// Throws std::runtime_error for bytes that are not a scene.
Scene decode_scene(const std::string& bytes);

// A surface's pixels as the page gets them: rows packed, 4 bytes a pixel (0xAARRGGBB,
// little-endian) or 1 (alpha).
std::string packed_pixels(cairo_surface_t* surface);

}  // namespace serve
