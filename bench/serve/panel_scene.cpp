#include "panel_scene.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "bench/output/little_endian.h"
#include "bench/render/element_placement.h"
#include "bench/render/gauge_renderer.h"
#include "bench/picture/picture.h"

namespace serve {

namespace {

constexpr double kFixedOne = 65536.0;
// Coordinates stay well inside 16.16's range on every side: a picture drawn further out
// than this is left out of the scene, and so to the differences.
constexpr double kFarthest = 16384.0;

// The device pixels a w x h picture covers under `to_device`, one more on every side for
// the bilinear filter's reach.
PixelBox device_bounds(const cairo_matrix_t& to_device, int width, int height) {
  double min_x = HUGE_VAL, min_y = HUGE_VAL, max_x = -HUGE_VAL, max_y = -HUGE_VAL;
  for (const auto& [cx, cy] : {std::pair{0.0, 0.0},
                               {double(width), 0.0},
                               {0.0, double(height)},
                               {double(width), double(height)}}) {
    double x = cx, y = cy;
    cairo_matrix_transform_point(&to_device, &x, &y);
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
  }
  if (!(min_x > -kFarthest && max_x < kFarthest && min_y > -kFarthest && max_y < kFarthest)) {
    return {};
  }
  const int left = int(std::floor(min_x)) - 1, top = int(std::floor(min_y)) - 1;
  return {left, top, int(std::ceil(max_x)) + 1 - left, int(std::ceil(max_y)) + 1 - top};
}

// cairo's rounding of a double to 16.16: to the nearest, halves to even.
int32_t fixed(double value) { return int32_t(std::nearbyint(value * kFixedOne)); }

// A 16.16 transform of the point (x, y) (in 16.16), one coordinate, as pixman computes it:
// the whole parts' products exactly, the fractions' rounded.
int64_t transformed(int32_t a, int32_t b, int32_t c, int32_t x, int32_t y) {
  const int64_t whole = int64_t(a) * (x >> 16) + int64_t(b) * (y >> 16) + c;
  const int64_t fraction = int64_t(a) * (x & 0xffff) + int64_t(b) * (y & 0xffff);
  return whole + ((fraction + 0x8000) >> 16);
}

// Where cairo draws a picture: on a surface whose pixel (0, 0) is device pixel (x, y) (a
// turned picture's own surface, or the panel's), around the middle of what it draws there.
struct DrawnOn {
  int x = 0, y = 0;
  double middle_x = 0, middle_y = 0;  // in the surface's pixels
};

// Device pixels to picture pixels in 16.16, made as cairo makes the transform it hands pixman,
// so that the scene samples each picture where cairo's drawing did: the matrix's offset split
// into a whole-pixel shift (the one that keeps the rest smallest) and the rest; the entries
// rounded; the rest then corrected until the middle of the drawing maps where the exact
// matrix maps it; the shift and the surface's place folded back in, exactly.
bool fixed_inverse(const cairo_matrix_t& to_device, const DrawnOn& on, FixedAffine& out) {
  cairo_matrix_t m = to_device, shift;
  cairo_matrix_init_translate(&shift, -on.x, -on.y);
  cairo_matrix_multiply(&m, &m, &shift);
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return false;
  if (!(std::fabs(m.xx) < 256 && std::fabs(m.xy) < 256 && std::fabs(m.yx) < 256 &&
        std::fabs(m.yy) < 256 && std::fabs(m.x0) < kFarthest * 256 &&
        std::fabs(m.y0) < kFarthest * 256)) {
    return false;
  }
  int shift_x = 0, shift_y = 0;
  if (m.x0 != 0.0 || m.y0 != 0.0) {
    // Of the offset itself and the four points that some whole shift maps onto themselves
    // (give or take one in each direction), the one nearest to the origin.
    double tx = m.x0, ty = m.y0, norm = std::max(std::fabs(tx), std::fabs(ty));
    for (const int i : {-1, 1}) {
      for (const int j : {-1, 1}) {
        const double den = (m.xx + i) * (m.yy + j) - m.xy * m.yx;
        if (std::fabs(den) < DBL_EPSILON) continue;
        const double x = (m.y0 * m.xy - m.x0 * (m.yy + j)) * (1 / den);
        const double y = (m.x0 * m.yx - m.y0 * (m.xx + i)) * (1 / den);
        if (norm > std::max(std::fabs(x), std::fabs(y))) {
          norm = std::max(std::fabs(x), std::fabs(y));
          tx = x;
          ty = y;
        }
      }
    }
    tx = std::floor(tx);
    ty = std::floor(ty);
    shift_x = int(-tx);
    shift_y = int(-ty);
    cairo_matrix_translate(&m, tx, ty);
  }
  FixedAffine f{fixed(m.xx), fixed(m.xy), fixed(m.x0), fixed(m.yx), fixed(m.yy), fixed(m.y0)};
  const bool unity = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0;
  cairo_matrix_t inverse = m;
  if (!unity && cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS) {
    for (int round = 0; round < 5; ++round) {
      const int32_t mx = fixed(on.middle_x), my = fixed(on.middle_y);
      double x = double(transformed(f.xx, f.xy, f.x0, mx, my)) / kFixedOne;
      double y = double(transformed(f.yx, f.yy, f.y0, mx, my)) / kFixedOne;
      cairo_matrix_transform_point(&inverse, &x, &y);
      x -= on.middle_x;
      y -= on.middle_y;
      cairo_matrix_transform_distance(&m, &x, &y);
      const int32_t dx = fixed(x), dy = fixed(y);
      f.x0 -= dx;
      f.y0 -= dy;
      if (dx == 0 && dy == 0) break;
    }
  }
  // Device pixel (x, y) is the transform's point (x - on.x + shift_x, y - on.y + shift_y).
  const int64_t x0 = f.x0 + int64_t(f.xx) * (shift_x - on.x) + int64_t(f.xy) * (shift_y - on.y);
  const int64_t y0 = f.y0 + int64_t(f.yx) * (shift_x - on.x) + int64_t(f.yy) * (shift_y - on.y);
  if (x0 != int32_t(x0) || y0 != int32_t(y0)) return false;
  out = {f.xx, f.xy, int32_t(x0), f.yx, f.yy, int32_t(y0)};
  return true;
}

using output::put_le16;
using output::put_le32;

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  uint32_t le(int size) {
    if (at_ + size > bytes_.size()) throw std::runtime_error("a scene cut short");
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes_[at_ + i]);
    at_ += size;
    return value;
  }
  int16_t i16() { return int16_t(le(2)); }
  int32_t i32() { return int32_t(le(4)); }
  bool done() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

void put_box(std::string& out, const PixelBox& box) {
  put_le16(out, uint32_t(uint16_t(int16_t(box.x))));
  put_le16(out, uint32_t(uint16_t(int16_t(box.y))));
  put_le16(out, uint32_t(box.width));
  put_le16(out, uint32_t(box.height));
}

PixelBox read_box(Reader& in) {
  PixelBox box;
  box.x = in.i16();
  box.y = in.i16();
  box.width = int(in.le(2));
  box.height = int(in.le(2));
  return box;
}

void put_affine(std::string& out, const FixedAffine& a) {
  for (const int32_t v : {a.xx, a.xy, a.x0, a.yx, a.yy, a.y0}) put_le32(out, uint32_t(v));
}

FixedAffine read_affine(Reader& in) {
  FixedAffine a;
  for (int32_t* v : {&a.xx, &a.xy, &a.x0, &a.yx, &a.yy, &a.y0}) *v = in.i32();
  return a;
}

}  // namespace

PixelBox intersection(const PixelBox& a, const PixelBox& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

std::pair<uint16_t, bool> ScenePictures::number(cairo_surface_t* surface) {
  if (const auto known = numbers_.find(surface); known != numbers_.end()) {
    return {known->second, false};
  }
  Content content{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                  cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8,
                  packed_pixels(surface)};
  auto found = by_content_.find(content);
  const bool added = found == by_content_.end();
  if (added) {
    if (entries_.size() >= kNoMask) throw std::length_error("more pictures than a scene numbers");
    found = by_content_.emplace(std::move(content), uint16_t(entries_.size())).first;
    const Content& c = found->first;
    entries_.push_back({surface, c.width, c.height, c.alpha_only, &c.pixels});
  }
  entries_[found->second].surface = surface;
  numbers_.emplace(surface, found->second);
  return {found->second, added};
}

void ScenePictures::forget_surfaces() {
  numbers_.clear();
  for (Entry& entry : entries_) entry.surface = nullptr;
}

Scene panel_scene(const layout::PanelLayout& layout, const std::vector<cycle::GaugeFrame>& frames,
                  picture::PictureSource& pictures, host::PanelLight light, double scale,
                  ScenePictures& numbers) {
  Scene scene;
  scene.width = std::max(1, int(std::lround(layout.width * scale)));
  scene.height = std::max(1, int(std::lround(layout.height * scale)));
  const PixelBox whole{0, 0, scene.width, scene.height};
  const render::PanelLighting lighting = render::panel_lighting(light, layout.colours);
  for (size_t i = 0; i < frames.size() && i < layout.gauges.size(); ++i) {
    const layout::PlacedGauge& placed = layout.gauges[i];
    cairo_matrix_t ctm;
    cairo_matrix_init_scale(&ctm, scale, scale);
    cairo_matrix_translate(&ctm, placed.x, placed.y);
    cairo_matrix_scale(&ctm, placed.scale_x, placed.scale_y);
    SceneGauge gauge;
    const int left = int(std::lround(placed.x * scale));
    const int top = int(std::lround(placed.y * scale));
    gauge.clip =
        intersection(whole, {left, top, int(std::lround((placed.x + placed.width) * scale)) - left,
                             int(std::lround((placed.y + placed.height) * scale)) - top});
    for (const cycle::ElementState& state : frames[i].elements) {
      const std::optional<render::ElementPlacement> p =
          render::place_element(state, pictures, lighting);
      if (!p) continue;
      SceneOp op;
      cairo_matrix_t to_device;
      cairo_matrix_multiply(&to_device, &p->picture_to_gauge, &ctm);
      op.limit = intersection(gauge.clip,
                              device_bounds(to_device, p->picture->width(), p->picture->height()));
      cairo_matrix_t window_to_device;
      if (p->window) {
        cairo_matrix_multiply(&window_to_device, &p->window_to_gauge, &ctm);
        op.limit = intersection(
            op.limit, device_bounds(window_to_device, p->window->width(), p->window->height()));
      }
      if (op.limit.empty()) continue;
      // A turned picture is drawn on a surface of its own, a blit on the panel.
      DrawnOn on{0, 0, op.limit.x + op.limit.width / 2.0, op.limit.y + op.limit.height / 2.0};
      if (p->turned) {
        const render::TurnedBox box = render::turned_box(
            to_device, *p->picture, p->window ? &window_to_device : nullptr, p->window);
        on = {box.x, box.y, box.width / 2.0, box.height / 2.0};
      }
      if (!fixed_inverse(to_device, on, op.to_source)) continue;
      if (p->window && !fixed_inverse(window_to_device, on, op.to_mask)) continue;
      op.source = numbers.number(p->source).first;
      if (p->window) op.mask = numbers.number(p->window->mask()).first;
      gauge.ops.push_back(op);
    }
    scene.gauges.push_back(std::move(gauge));
  }
  return scene;
}

std::string encode_scene(const Scene& scene) {
  std::string out;
  put_le16(out, uint32_t(scene.width));
  put_le16(out, uint32_t(scene.height));
  put_le16(out, uint32_t(scene.gauges.size()));
  for (const SceneGauge& gauge : scene.gauges) {
    put_box(out, gauge.clip);
    put_le16(out, uint32_t(gauge.ops.size()));
    for (const SceneOp& op : gauge.ops) {
      put_le16(out, op.source);
      put_le16(out, op.mask);
      put_box(out, op.limit);
      put_affine(out, op.to_source);
      if (op.mask != kNoMask) put_affine(out, op.to_mask);
    }
  }
  return out;
}

Scene decode_scene(const std::string& bytes) {
  Reader in(bytes);
  Scene scene;
  scene.width = int(in.le(2));
  scene.height = int(in.le(2));
  scene.gauges.resize(in.le(2));
  for (SceneGauge& gauge : scene.gauges) {
    gauge.clip = read_box(in);
    gauge.ops.resize(in.le(2));
    for (SceneOp& op : gauge.ops) {
      op.source = uint16_t(in.le(2));
      op.mask = uint16_t(in.le(2));
      op.limit = read_box(in);
      op.to_source = read_affine(in);
      if (op.mask != kNoMask) op.to_mask = read_affine(in);
    }
  }
  if (!in.done()) throw std::runtime_error("a scene with bytes after its end");
  return scene;
}

std::string packed_pixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int height = cairo_image_surface_get_height(surface);
  const size_t row = size_t(cairo_image_surface_get_width(surface)) *
                     (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4);
  std::string out;
  out.reserve(row * height);
  for (int y = 0; y < height; ++y) {
    out.append(reinterpret_cast<const char*>(data + size_t(y) * stride), row);
  }
  return out;
}

}  // namespace serve
