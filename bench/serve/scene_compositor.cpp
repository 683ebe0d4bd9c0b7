/*
 * Turns a scene into packed 0x00RRGGBB pixels with integer arithmetic, redoing what changed since
 * the scene before. composite gathers the boxes where the two scenes differ, joins those that
 * overlap, and hands each to composite_box, which blacks it and runs the gauges' ops over it in
 * order through draw. When `before` is given, `pixels` must still hold that scene's result, since
 * everything outside the boxes is kept.
 */
#include "scene_compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace serve {

namespace {

constexpr int kWeightBits = 7;

// a * b / 255, rounded as pixman rounds it.
inline uint32_t times(uint32_t a, uint32_t b) {
  // Rounds without a division: for 255 * 128, t is 32768, and (128 + 32768) >> 8 is 128.
  const uint32_t t = a * b + 0x80;
  return ((t >> 8) + t) >> 8;
}

uint32_t argb_at(const PictureView& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
  uint32_t pixel;
  std::memcpy(&pixel, p.data + size_t(y) * p.stride + size_t(x) * 4, 4);
  return pixel;
}

uint32_t alpha_at(const PictureView& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
  return p.data[size_t(y) * p.stride + x];
}

struct Weights {
  uint32_t tl, tr, bl, br;
};

// The four neighbours' weights of a 16.16 sample point, out of 65536.
inline Weights weights(int32_t x, int32_t y) {
  // Keeps the fraction's top 7 bits as an even number out of 256. For one half dx is 128; with dy
  // 128 too, each of the four weights is 16384. Negative coordinates work as well: -0.25 gives
  // 192, three quarters of the way on from pixel -1.
  const uint32_t dx = uint32_t((x >> (16 - kWeightBits)) & ((1 << kWeightBits) - 1))
                      << (8 - kWeightBits);
  const uint32_t dy = uint32_t((y >> (16 - kWeightBits)) & ((1 << kWeightBits) - 1))
                      << (8 - kWeightBits);
  const uint32_t br = dx * dy;
  return {65536 - (dx << 8) - (dy << 8) + br, (dx << 8) - br, (dy << 8) - br, br};
}

// The weights add up to 65536, so a channel's sum is at most 255 * 65536, which fits 32 bits, and
// the result stays within 255. The shift drops the remainder.
inline uint32_t mix(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, const Weights& w,
                    int shift) {
  return (((tl >> shift) & 0xff) * w.tl + ((tr >> shift) & 0xff) * w.tr +
          ((bl >> shift) & 0xff) * w.bl + ((br >> shift) & 0xff) * w.br) >>
         16;
}

uint32_t sample_argb(const PictureView& p, int32_t x, int32_t y) {
  const int x1 = x >> 16, y1 = y >> 16;
  const uint32_t tl = argb_at(p, x1, y1), tr = argb_at(p, x1 + 1, y1);
  const uint32_t bl = argb_at(p, x1, y1 + 1), br = argb_at(p, x1 + 1, y1 + 1);
  // Four equal neighbours mix to themselves, whatever the weights.
  if (tl == tr && tl == bl && tl == br) return tl;
  const Weights w = weights(x, y);
  return mix(tl, tr, bl, br, w, 24) << 24 | mix(tl, tr, bl, br, w, 16) << 16 |
         mix(tl, tr, bl, br, w, 8) << 8 | mix(tl, tr, bl, br, w, 0);
}

uint32_t sample_alpha(const PictureView& p, int32_t x, int32_t y) {
  const int x1 = x >> 16, y1 = y >> 16;
  const Weights w = weights(x, y);
  return mix(alpha_at(p, x1, y1), alpha_at(p, x1 + 1, y1), alpha_at(p, x1, y1 + 1),
             alpha_at(p, x1 + 1, y1 + 1), w, 0);
}

// Where the sample point of device pixel (x, y)'s centre lies, one coordinate: the whole
// part of the product exactly, its half-pixel part rounded.
inline int64_t start(int32_t a, int32_t b, int32_t c, int x, int y) {
  // The products are taken in 64 bits so that they do not overflow. With a = 0x10000, b = c = 0
  // and x = 3 the result is 0x38000, that is 3.5.
  return int64_t(a) * x + int64_t(b) * y + c +
         ((int64_t(a) * 0x8000 + int64_t(b) * 0x8000 + 0x8000) >> 16);
}

// Pictures are compared by number, so new pixels under an old number do not count as a change.
bool same_op(const SceneOp& x, const SceneOp& y) {
  return x.source == y.source && x.mask == y.mask && x.limit == y.limit &&
         x.to_source == y.to_source && (x.mask == kNoMask || x.to_mask == y.to_mask);
}

bool overlap(const PixelBox& a, const PixelBox& b) { return !intersection(a, b).empty(); }

PixelBox bounding(const PixelBox& a, const PixelBox& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// Boxes that overlap taken together.
std::vector<PixelBox> merged(const std::vector<PixelBox>& boxes) {
  std::vector<PixelBox> out;
  for (PixelBox box : boxes) {
    for (size_t i = 0; i < out.size();) {
      if (overlap(out[i], box)) {
        box = bounding(box, out[i]);
        out.erase(out.begin() + std::ptrdiff_t(i));
        // The box that grew may now reach ones already passed, so the scan starts over; that keeps
        // `out` free of overlaps.
        i = 0;
      } else {
        ++i;
      }
    }
    out.push_back(box);
  }
  return out;
}

// Where two versions of a gauge differ: the ops that changed, before and after (the whole
// clip when the gauge changed in more than its ops' places).
void changed_boxes(const SceneGauge& now, const SceneGauge& old, std::vector<PixelBox>& boxes) {
  if (!(now.clip == old.clip) || now.ops.size() != old.ops.size()) {
    boxes.push_back(now.clip);
    boxes.push_back(old.clip);
    return;
  }
  for (size_t i = 0; i < now.ops.size(); ++i) {
    if (same_op(now.ops[i], old.ops[i])) continue;
    // The old place must be redrawn as well as the new, or the op would stay visible where it was.
    // The clips are equal here, so one serves both.
    for (const PixelBox& limit : {now.ops[i].limit, old.ops[i].limit}) {
      const PixelBox inside = intersection(limit, now.clip);
      if (!inside.empty()) boxes.push_back(inside);
    }
  }
}

}  // namespace

PictureView picture_view(const ScenePictures::Entry& entry) {
  // Drawing that cairo still holds back must reach the memory before it is read. The view borrows
  // the surface's pixels, so the surface has to outlive it.
  cairo_surface_flush(entry.surface);
  return {cairo_image_surface_get_data(entry.surface),
          cairo_image_surface_get_stride(entry.surface), entry.width, entry.height,
          entry.alpha_only};
}

std::vector<PixelBox> SceneCompositor::composite(const Scene& scene, const Scene* before,
                                                 std::vector<uint32_t>& pixels) const {
  std::vector<PixelBox> boxes;
  const bool fresh = !before || before->width != scene.width || before->height != scene.height ||
                     before->gauges.size() != scene.gauges.size() ||
                     pixels.size() != size_t(scene.width) * scene.height;
  if (fresh) {
    pixels.assign(size_t(scene.width) * scene.height, 0);
    boxes.push_back({0, 0, scene.width, scene.height});
  } else {
    for (size_t g = 0; g < scene.gauges.size(); ++g) {
      changed_boxes(scene.gauges[g], before->gauges[g], boxes);
    }
    // Joining keeps a pixel from being composited twice. With no change the list is empty and
    // `pixels` stays as it is.
    boxes = merged(boxes);
  }
  for (const PixelBox& box : boxes) composite_box(scene, box, pixels);
  return boxes;
}

void SceneCompositor::composite_box(const Scene& scene, const PixelBox& box,
                                    std::vector<uint32_t>& pixels) const {
  const PixelBox inside = intersection(box, {0, 0, scene.width, scene.height});
  if (inside.empty()) return;
  // Ops blend with what is there, so the box starts from black, and unchanged ops are drawn again
  // too, as they may lie under or over a changed one.
  for (int y = inside.y; y < inside.y + inside.height; ++y) {
    std::memset(&pixels[size_t(y) * scene.width + inside.x], 0, size_t(inside.width) * 4);
  }
  for (const SceneGauge& gauge : scene.gauges) {
    for (const SceneOp& op : gauge.ops) {
      const PixelBox part = intersection(intersection(op.limit, gauge.clip), inside);
      if (!part.empty()) draw(op, part, scene.width, pixels.data());
    }
  }
}

namespace {

// The pixels k = first .. last - 1 of a row whose sample point, start + k * step, can touch a
// picture `size` pixels long (its 2 x 2 neighbourhood overlaps it), widened by one on each
// side: every other pixel of the row samples nothing but clear pixels.
void reach(int64_t start, int32_t step, int size, int& first, int& last) {
  const double low = -65536.0, high = size * 65536.0;  // the whole part in -1 .. size - 1
  if (step == 0) {
    if (start < low || start >= high) last = first;
    return;
  }
  // Solves start + k * step for both ends; a negative step swaps them. For start -5.0, step 1.0
  // and size 10 the ends are 4 and 15, widened to 3 and 16.
  double from = (low - double(start)) / step, to = (high - double(start)) / step;
  if (from > to) std::swap(from, to);
  // Clamping to 1e9 keeps the conversion to int defined when a small step puts the ends far away.
  // max and min narrow the caller's range, so the calls for x and y intersect.
  first = std::max(first, int(std::max(-1e9, std::floor(from))) - 1);
  last = std::min(last, int(std::min(1e9, std::ceil(to))) + 1);
}

}  // namespace

void SceneCompositor::draw(const SceneOp& op, const PixelBox& box, int width,
                           uint32_t* pixels) const {
  if (op.source >= pictures_.size() || (op.mask != kNoMask && op.mask >= pictures_.size())) {
    throw std::out_of_range("a scene that draws a picture it was not given");
  }
  const PictureView& source = pictures_[op.source];
  const PictureView* mask = op.mask == kNoMask ? nullptr : &pictures_[op.mask];
  // set leaves entries without data in the gaps below a new number; they are refused like a number
  // past the end.
  if (!source.data || (mask && !mask->data)) {
    throw std::out_of_range("a scene that draws a picture it was not given");
  }
  const FixedAffine& s = op.to_source;
  const FixedAffine& m = op.to_mask;
  for (int y = box.y; y < box.y + box.height; ++y) {
    // Taking off half a pixel makes the whole part the top-left neighbour's index: 3.5, the centre
    // of pixel 3, becomes 3.0 and takes pixel 3 alone.
    const int64_t sx0 = start(s.xx, s.xy, s.x0, box.x, y) - 0x8000;
    const int64_t sy0 = start(s.yx, s.yy, s.y0, box.x, y) - 0x8000;
    int first = 0, last = box.width;
    reach(sx0, s.xx, source.width, first, last);
    reach(sy0, s.yx, source.height, first, last);
    if (first >= last) continue;
    int32_t sx = int32_t(sx0 + int64_t(first) * s.xx);
    int32_t sy = int32_t(sy0 + int64_t(first) * s.yx);
    int32_t mx = 0, my = 0;
    if (mask) {
      mx = int32_t(start(m.xx, m.xy, m.x0, box.x, y) - 0x8000 + int64_t(first) * m.xx);
      my = int32_t(start(m.yx, m.yy, m.y0, box.x, y) - 0x8000 + int64_t(first) * m.yx);
    }
    uint32_t* out = pixels + size_t(y) * width + box.x;
    for (int x = first; x < last; ++x) {
      uint32_t pixel = sample_argb(source, sx, sy);
      sx += s.xx, sy += s.yx;
      if (mask) {
        if (pixel != 0) {
          const uint32_t alpha = sample_alpha(*mask, mx, my);
          pixel = times(pixel >> 24, alpha) << 24 | times((pixel >> 16) & 0xff, alpha) << 16 |
                  times((pixel >> 8) & 0xff, alpha) << 8 | times(pixel & 0xff, alpha);
        }
        mx += m.xx, my += m.yx;
      }
      if (pixel == 0) continue;
      // The colours are premultiplied, so the source is added unscaled. 0x80808080 over white
      // keeps 127, and 128 + 127 is 255 per channel.
      const uint32_t keep = 255 - (pixel >> 24), d = out[x];
      out[x] = (((pixel >> 16) & 0xff) + times((d >> 16) & 0xff, keep)) << 16 |
               (((pixel >> 8) & 0xff) + times((d >> 8) & 0xff, keep)) << 8 |
               ((pixel & 0xff) + times(d & 0xff, keep));
    }
  }
}

}  // namespace serve
