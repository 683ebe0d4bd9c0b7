#include "panel_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "bench/output/little_endian.h"
#include "bench/render/element_placement.h"

namespace serve {

namespace {

constexpr double kFixedOne = 65536.0;
// Coordinates stay well inside 16.16's range on every side: a picture drawn further out
// than this is left to the picture's corrections.
constexpr double kFarthest = 16384.0;

int32_t fixed(double value) { return int32_t(std::lround(value * kFixedOne)); }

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

// Device pixels to picture pixels in 16.16. The linear part is rounded; the offset is
// chosen so that the sample point of the limit's middle pixel is the exact one, which keeps
// the rounding's drift small across the limit.
bool fixed_inverse(const cairo_matrix_t& to_device, const PixelBox& limit, FixedAffine& out) {
  cairo_matrix_t m = to_device;
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return false;
  if (!(std::fabs(m.xx) < 256 && std::fabs(m.xy) < 256 && std::fabs(m.yx) < 256 &&
        std::fabs(m.yy) < 256)) {
    return false;
  }
  out.xx = fixed(m.xx), out.xy = fixed(m.xy), out.yx = fixed(m.yx), out.yy = fixed(m.yy);
  const double cx = limit.x + limit.width / 2 + 0.5, cy = limit.y + limit.height / 2 + 0.5;
  double sx = cx, sy = cy;
  cairo_matrix_transform_point(&m, &sx, &sy);
  if (!(std::fabs(sx) < kFarthest && std::fabs(sy) < kFarthest)) return false;
  out.x0 = fixed(sx) - int32_t(std::lround(out.xx * cx + out.xy * cy));
  out.y0 = fixed(sy) - int32_t(std::lround(out.yx * cx + out.yy * cy));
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
  const auto [at, added] = numbers_.try_emplace(surface, uint16_t(entries_.size()));
  if (added) {
    if (entries_.size() >= kNoMask) throw std::length_error("more pictures than a scene numbers");
    entries_.push_back({surface, cairo_image_surface_get_width(surface),
                        cairo_image_surface_get_height(surface),
                        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8});
  }
  return {at->second, added};
}

Scene panel_scene(const layout::PanelLayout& layout, const std::vector<cycle::GaugeFrame>& frames,
                  render::PictureSource& pictures, render::PanelLight light, double scale,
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
      if (op.limit.empty() || !fixed_inverse(to_device, op.limit, op.to_source)) continue;
      if (p->window && !fixed_inverse(window_to_device, op.limit, op.to_mask)) continue;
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

std::string packed_pixels(const ScenePictures::Entry& entry) {
  cairo_surface_flush(entry.surface);
  const unsigned char* data = cairo_image_surface_get_data(entry.surface);
  const int stride = cairo_image_surface_get_stride(entry.surface);
  const size_t row = size_t(entry.width) * (entry.alpha_only ? 1 : 4);
  std::string out;
  out.reserve(row * entry.height);
  for (int y = 0; y < entry.height; ++y) {
    out.append(reinterpret_cast<const char*>(data + size_t(y) * stride), row);
  }
  return out;
}

}  // namespace serve
