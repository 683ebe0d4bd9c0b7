/*
 * Paints a frame's elements in order onto a cairo context. place_element decides what goes where;
 * plain pictures are then painted straight onto the context, while turned ones are first rendered
 * to a surface of their own in device pixels and copied from there. GaugeRenderer passes in a map
 * of those surfaces that lasts between frames, and draw_gauge passes none, so both share the same
 * painting path.
 */
#include "gauge_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "element_placement.h"
#include "bench/picture/picture.h"

using cycle::ElementState;
using cycle::GaugeFrame;
using host::PanelLight;
using picture::Picture;
using picture::PictureSource;

namespace render {

namespace {

// Compares bits, not values. A 0.0 against a -0.0 counts as a change, which costs one more
// rendering but never shows a stale picture.
bool same(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The surface is compared by address, so new pixels drawn into the same surface would go
// unnoticed. Without a window both window matrices are all zero and compare equal.
bool same(const GaugeRenderer::Turned::Placement& a, const GaugeRenderer::Turned::Placement& b) {
  return a.source == b.source && same(a.picture_to_device, b.picture_to_device) &&
         same(a.window_to_device, b.window_to_device);
}

// The device pixels a w x h rectangle covers under a transform, as whole pixels.
struct PixelBox {
  int x, y, width, height;
};
// A turned rectangle has its extremes at its corners, so transforming those four is enough.
// Corners spanning 10.2 to 14.6 give left 10 and width 15 - 10 + 1 = 6, which includes a spare
// pixel at the far edge.
PixelBox device_box(const cairo_matrix_t& to_device, const Picture::Box& area) {
  const double l = area.left, t = area.top, r = l + area.width, b = t + area.height;
  double min_x = HUGE_VAL, min_y = HUGE_VAL, max_x = -HUGE_VAL, max_y = -HUGE_VAL;
  for (const auto& [cx, cy] : {std::pair{l, t}, {r, t}, {l, b}, {r, b}}) {
    double x = cx, y = cy;
    cairo_matrix_transform_point(&to_device, &x, &y);
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
  }
  const int left = int(std::floor(min_x)), top = int(std::floor(min_y));
  return {left, top, int(std::ceil(max_x)) - left + 1, int(std::ceil(max_y)) - top + 1};
}

// Boxes that do not meet still give a 1 x 1 result, so a surface of this size can be created: x 0
// to 4 against x 10 to 15 would otherwise have width -6.
PixelBox intersection(const PixelBox& a, const PixelBox& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

// A pattern of `surface` whose pixels land where `to_device` (shifted by the box) puts them.
handles::OwnedCairoPattern placed_pattern(cairo_surface_t* surface, cairo_matrix_t to_device,
                                          const PixelBox& box) {
  // The shift comes after the device transform: with the box at (118, 55), device point (120, 60)
  // becomes (2, 5) on the box's surface.
  cairo_matrix_t shift;
  cairo_matrix_init_translate(&shift, -box.x, -box.y);
  cairo_matrix_multiply(&to_device, &to_device, &shift);
  // A cairo pattern matrix maps from the drawing to the pattern, the opposite of to_device.
  cairo_matrix_invert(&to_device);
  handles::OwnedCairoPattern pattern(cairo_pattern_create_for_surface(surface));
  cairo_pattern_set_matrix(pattern.get(), &to_device);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
  return pattern;
}

// Lives for one draw call and holds references to the pictures and the lighting, which must
// outlast it. A null cache means that turned pictures are rendered every time.
class ElementPainter {
 public:
  using TurnedCache = std::unordered_map<const ElementHeader*, GaugeRenderer::Turned>;

  ElementPainter(cairo_t* cr, PictureSource& pictures, const PanelLighting& lighting,
                 TurnedCache* cache)
      : cr_(cr), pictures_(pictures), lighting_(lighting), cache_(cache) {}

  void paint(const ElementState& state) {
    const std::optional<ElementPlacement> placed = place_element(state, pictures_, lighting_);
    if (!placed) return;
    if (placed->turned) {
      turned(state.element, *placed);
      return;
    }
    // A blit: the picture at a whole-pixel offset, through its window if it has one.
    cairo_set_source_surface(cr_, placed->source, placed->picture_to_gauge.x0,
                             placed->picture_to_gauge.y0);
    // Has to follow cairo_set_source_surface, which installs a new pattern with its own filter.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
    if (placed->window) {
      cairo_mask_surface(cr_, placed->window->mask(), placed->window_to_gauge.x0,
                         placed->window_to_gauge.y0);
    } else {
      cairo_paint(cr_);
    }
  }

 private:
  // Draws a turned picture (and, for sprites, its window) from device-space transforms,
  // through the element's cached result when nothing changed since the last frame.
  void turned(const ElementHeader* e, const ElementPlacement& placed) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    GaugeRenderer::Turned::Placement placement;
    placement.source = placed.source;
    // Includes the context's own transform, so a change of zoom or of gauge position also makes
    // the kept result stale.
    cairo_matrix_multiply(&placement.picture_to_device, &placed.picture_to_gauge, &ctm);
    if (placed.window) {
      cairo_matrix_multiply(&placement.window_to_device, &placed.window_to_gauge, &ctm);
    }
    GaugeRenderer::Turned unkept;  // without a cache: the result goes after this one blit
    // The first sight of an element creates an entry with a null result, which the reuse test
    // below rejects.
    GaugeRenderer::Turned* kept = cache_ ? &(*cache_)[e] : &unkept;
    const bool reuse = cache_ && kept->result && same(kept->placement, placement);
    if (!reuse) render_turned(placement, *placed.picture, placed.window, kept);
    cairo_save(cr_);
    // The result is already in device pixels; under the old transform it would be scaled and moved
    // twice.
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, kept->result.get(), kept->x, kept->y);
    // Covers just the pixels that are not clear. An entirely clear result has zero width and
    // height, so nothing is filled.
    cairo_rectangle(cr_, kept->x + kept->left, kept->y + kept->top, kept->width, kept->height);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

  void render_turned(const GaugeRenderer::Turned::Placement& placement, const Picture& picture,
                     const Picture* window, GaugeRenderer::Turned* into) {
    const TurnedBox turned = turned_box(placement.picture_to_device, picture,
                                        window ? &placement.window_to_device : nullptr, window);
    const PixelBox box{turned.x, turned.y, turned.width, turned.height};
    cairo_surface_t* result = into->result.get();
    // A surface of the right size is drawn into again; another is allocated only when the box
    // changes size.
    if (!result || cairo_image_surface_get_width(result) != box.width ||
        cairo_image_surface_get_height(result) != box.height) {
      into->result.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height));
      result = into->result.get();
    }
    {
      const handles::OwnedCairo cr(cairo_create(result));
      // A reused surface still holds the previous picture, which painting with OVER would leave
      // showing through.
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr.get());
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
      const handles::OwnedCairoPattern source =
          placed_pattern(placement.source, placement.picture_to_device, box);
      cairo_set_source(cr.get(), source.get());
      if (window) {
        const handles::OwnedCairoPattern mask =
            placed_pattern(window->mask(), placement.window_to_device, box);
        cairo_mask(cr.get(), mask.get());
      } else {
        cairo_paint(cr.get());
      }
    }
    // Recorded together with the new pixels, so the next frame compares against what the result
    // really shows.
    into->placement = placement;
    into->x = box.x;
    into->y = box.y;
    opaque_bounds(into);
  }

  // Most turned pictures are thin (pointers, the deviation bar): only their drawn pixels
  // need blitting on later frames.
  static void opaque_bounds(GaugeRenderer::Turned* into) {
    cairo_surface_t* result = into->result.get();
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(result);
    const int width = cairo_image_surface_get_width(result);
    const int height = cairo_image_surface_get_height(result);
    const int stride = cairo_image_surface_get_stride(result);
    const unsigned char* data = cairo_image_surface_get_data(result);
    // Starts as an inverted box, so that the first drawn pixel sets all four edges. Columns 3 to 7
    // end as left 3 and width 5; with none drawn, right stays below left and the width becomes 0.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
      for (int x = 0; x < width; ++x) {
        // ARGB32 is premultiplied, so a fully clear pixel is a zero word; faint edge pixels are
        // kept.
        if (row[x] == 0) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    into->left = left;
    into->top = top;
    into->width = right < left ? 0 : right - left + 1;
    into->height = bottom < top ? 0 : bottom - top + 1;
  }

  cairo_t* cr_;
  PictureSource& pictures_;
  const PanelLighting& lighting_;
  TurnedCache* cache_;
};

}  // namespace

void GaugeRenderer::draw(cairo_t* cr, const GaugeFrame& frame, const PanelLighting& lighting) {
  ElementPainter painter(cr, pictures_, lighting, &turned_);
  for (const ElementState& state : frame.elements) painter.paint(state);
}

void GaugeRenderer::draw(cairo_t* cr, const GaugeFrame& frame, PanelLight light) {
  draw(cr, frame, panel_lighting(light));
}

void draw_gauge(cairo_t* cr, const GaugeFrame& frame, PictureSource& pictures, PanelLight light) {
  // Kept in a variable because the painter stores a reference; a temporary passed to its
  // constructor would be gone before the loop.
  const PanelLighting lighting = panel_lighting(light);
  ElementPainter painter(cr, pictures, lighting, nullptr);
  for (const ElementState& state : frame.elements) painter.paint(state);
}

// The renderer sizes its surface with this same function, so other callers get the box it really
// uses. A non-null window needs a non-null window_to_device, which is dereferenced without a
// check.
TurnedBox turned_box(const cairo_matrix_t& picture_to_device, const Picture& picture,
                     const cairo_matrix_t* window_to_device, const Picture* window) {
  // Only where the picture has pixels (and, for a sprite, inside its window) can anything
  // be drawn: thin pictures turn in a fraction of their square.
  PixelBox box = device_box(picture_to_device, picture.opaque_box());
  if (window) box = intersection(box, device_box(*window_to_device, window->opaque_box()));
  return {box.x, box.y, box.width, box.height};
}

}  // namespace render
