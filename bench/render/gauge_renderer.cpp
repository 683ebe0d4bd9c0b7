#include "gauge_renderer.h"

#include <cmath>

#include "needle_angle.h"
#include "travel.h"

namespace {

constexpr double kRadiansPerDegree = M_PI / 180.0;

template <typename Record>
const Record& as(const ElementHeader* element) {
  return *reinterpret_cast<const Record*>(element);
}

// A value the renderer can place: a non-finite result of a callback draws as 0.
double placeable(double value) { return std::isfinite(value) ? value : 0.0; }

class ElementPainter {
 public:
  ElementPainter(cairo_t* cr, PictureSource& pictures, PanelLight light)
      : cr_(cr), pictures_(pictures), light_(light) {}

  void paint(const ElementState& state) {
    const ElementHeader* e = state.element;
    if (e->image_flags & kHidden) return;
    switch (e->kind) {
      case kKindStaticImage: blit(e, e->resource_id, e->position_x, e->position_y); break;
      case kKindNeedle: needle(as<NeedleElement>(e), placeable(state.value)); break;
      case kKindSlider: slider(as<SliderElement>(e), placeable(state.x)); break;
      case kKindIcon: icon(as<IconElement>(e), placeable(state.value)); break;
      case kKindMovingImage:
        moving_image(as<MovingImageElement>(e), placeable(state.x), placeable(state.y));
        break;
      case kKindSprite:
        sprite(as<SpriteElement>(e), placeable(state.x), placeable(state.y),
               placeable(state.rotation));
        break;
      default: break;  // a kind the module does not use has nothing to draw
    }
  }

 private:
  cairo_surface_t* surface_of(const ElementHeader* e, const Picture& picture) const {
    return drawn_darkened(e->image_flags, light_) ? picture.darkened() : picture.day();
  }

  void set_source(const ElementHeader* e, const Picture& picture, double x, double y) {
    cairo_set_source_surface(cr_, surface_of(e, picture), x, y);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
  }

  void blit(const ElementHeader* e, uint32_t resource_id, double x, double y) {
    set_source(e, pictures_.picture(resource_id), x, y);
    cairo_paint(cr_);
  }

  void needle(const NeedleElement& n, double value) {
    const Picture& picture = pictures_.picture(n.header.resource_id);
    cairo_save(cr_);
    cairo_translate(cr_, n.header.position_x, n.header.position_y);
    cairo_rotate(cr_, needle_turn_degrees(n, value) * kRadiansPerDegree);
    set_source(&n.header, picture, -n.header.pivot_x, -n.header.pivot_y);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  void slider(const SliderElement& s, double x) {
    blit(&s.header, s.header.resource_id, s.header.position_x + std::round(x * s.scale_x),
         s.header.position_y);
  }

  // Picture resource_id + value; a value outside the icon's pictures shows none of them.
  void icon(const IconElement& i, double value) {
    const double index = std::trunc(value);
    if (index < 0.0 || index >= i.image_count) return;
    blit(&i.header, i.header.resource_id + static_cast<uint32_t>(index), i.header.position_x,
         i.header.position_y);
  }

  void moving_image(const MovingImageElement& m, double x, double y) {
    const Picture& picture = pictures_.picture(m.header.resource_id);
    const Picture& window = pictures_.picture(m.header.resource_id + 1);
    const double left = m.header.position_x +
        std::round(travel_offset(x, m.x_min, m.x_max, window.width(), picture.width()));
    const double top = m.header.position_y +
        std::round(travel_offset(y, m.y_min, m.y_max, window.height(), picture.height()));
    set_source(&m.header, picture, left, top);
    cairo_mask_surface(cr_, window.mask(), m.header.position_x, m.header.position_y);
  }

  void sprite(const SpriteElement& s, double x, double y, double rotation) {
    const Picture& picture = pictures_.picture(s.header.resource_id);
    const Picture& window = pictures_.picture(s.header.resource_id + 1);
    const SpritePlacement place = sprite_placement(s, x, y, rotation);
    // Picture pixels to gauge pixels: centre the picture, shift it, turn it about the pivot.
    cairo_matrix_t to_gauge;
    cairo_matrix_init_translate(&to_gauge, s.header.pivot_x, s.header.pivot_y);
    cairo_matrix_rotate(&to_gauge, place.turn_degrees * kRadiansPerDegree);
    cairo_matrix_translate(&to_gauge, place.shift_x - picture.width() / 2.0,
                           place.shift_y - picture.height() / 2.0);
    cairo_matrix_t to_picture = to_gauge;
    cairo_matrix_invert(&to_picture);
    set_source(&s.header, picture, 0, 0);
    cairo_pattern_set_matrix(cairo_get_source(cr_), &to_picture);
    cairo_mask_surface(cr_, window.mask(), s.header.position_x, s.header.position_y);
  }

  cairo_t* cr_;
  PictureSource& pictures_;
  PanelLight light_;
};

}  // namespace

void draw_gauge(cairo_t* cr, const GaugeFrame& frame, PictureSource& pictures, PanelLight light) {
  ElementPainter painter(cr, pictures, light);
  for (const ElementState& state : frame.elements) painter.paint(state);
}

GaugeSize gauge_size(const GaugeHeader* gauge, PictureSource& pictures) {
  const Picture& background = pictures.picture((*gauge->elements)->resource_id);
  return {background.width(), background.height()};
}
