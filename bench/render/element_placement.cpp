/*
 * Turns one element's state into a placement without drawing anything. The kind picks the record
 * type and the method; callback values are made finite first, so no NaN or infinity reaches the
 * rounding or the matrices. Static images, sliders, icons and moving images end in a plain
 * translation, while needles and sprites build a rotation and are marked as turned. A placement
 * only points at pictures borrowed from the source, so it must not outlive them.
 */
#include "element_placement.h"

#include <cmath>

#include "needle_angle.h"
#include "tinting.h"
#include "travel.h"

using cycle::ElementState;
using picture::Picture;
using picture::PictureSource;

namespace render {

namespace {

constexpr double kRadiansPerDegree = M_PI / 180.0;

// Views the header as the full record of its kind. The caller must have matched the kind first, as
// nothing is checked here, and the header must lie at the very start of the record.
template <typename Record>
const Record& as(const ElementHeader* element) {
  return *reinterpret_cast<const Record*>(element);
}

// A value the renderer can place: a non-finite result of a callback draws as 0.
double placeable(double value) { return std::isfinite(value) ? value : 0.0; }

class Placer {
 public:
  Placer(PictureSource& pictures, const PanelLighting& lighting)
      : pictures_(pictures), lighting_(lighting) {}

  std::optional<ElementPlacement> place(const ElementState& state) {
    const ElementHeader* e = state.element;
    // Tested before any picture is requested, so a hidden element loads nothing.
    if (e->image_flags & kHidden) return std::nullopt;
    switch (e->kind) {
      case kKindStaticImage: return blit(e, e->resource_id, e->position_x, e->position_y);
      case kKindNeedle: return needle(as<NeedleElement>(e), placeable(state.value));
      case kKindSlider: return slider(as<SliderElement>(e), placeable(state.x));
      case kKindIcon: return icon(as<IconElement>(e), placeable(state.value));
      case kKindMovingImage:
        return moving_image(as<MovingImageElement>(e), placeable(state.x), placeable(state.y));
      case kKindSprite:
        return sprite(as<SpriteElement>(e), placeable(state.x), placeable(state.y),
                      placeable(state.rotation));
      default: return std::nullopt;  // a kind the module does not use has nothing to draw
    }
  }

 private:
  // Both matrices are still all zero here, not identity, so each caller must set picture_to_gauge
  // before the placement is used.
  ElementPlacement placed(const ElementHeader* e, const Picture& picture) const {
    ElementPlacement p;
    p.picture = &picture;
    p.source = tinted_surface(picture, lighting_.of(e->image_flags));
    return p;
  }

  ElementPlacement blit(const ElementHeader* e, uint32_t resource_id, double x, double y) {
    ElementPlacement p = placed(e, pictures_.picture(resource_id));
    cairo_matrix_init_translate(&p.picture_to_gauge, x, y);
    return p;
  }

  // Cairo applies the last call first: a point is moved by minus the pivot, turned, then moved to
  // the position, so the pivot pixel stays put at any angle. With position (100, 80) and pivot (5,
  // 40), a turn of 90 degrees takes picture pixel (5, 0) to (140, 80).
  ElementPlacement needle(const NeedleElement& n, double value) {
    ElementPlacement p = placed(&n.header, pictures_.picture(n.header.resource_id));
    cairo_matrix_init_translate(&p.picture_to_gauge, n.header.position_x, n.header.position_y);
    cairo_matrix_rotate(&p.picture_to_gauge, needle_turn_degrees(n, value) * kRadiansPerDegree);
    cairo_matrix_translate(&p.picture_to_gauge, -n.header.pivot_x, -n.header.pivot_y);
    p.turned = true;
    return p;
  }

  // Moves along x only. Rounding the travel keeps the blit on whole pixels: x = 3 with scale 1.5
  // gives 4.5, drawn 5 pixels right of the position.
  ElementPlacement slider(const SliderElement& s, double x) {
    return blit(&s.header, s.header.resource_id, s.header.position_x + std::round(x * s.scale_x),
                s.header.position_y);
  }

  // Picture resource_id + value; a value outside the icon's pictures shows none of them.
  std::optional<ElementPlacement> icon(const IconElement& i, double value) {
    // Truncation goes toward zero, so 2.9 shows picture 2 and -0.5 still shows picture 0, while -1
    // shows none. The range test has to precede the cast, which is undefined for doubles that do
    // not fit.
    const double index = std::trunc(value);
    if (index < 0.0 || index >= i.image_count) return std::nullopt;
    return blit(&i.header, i.header.resource_id + static_cast<uint32_t>(index), i.header.position_x,
                i.header.position_y);
  }

  // The window, stored under the next resource id, stays at the element's position while the
  // picture travels behind it.
  ElementPlacement moving_image(const MovingImageElement& m, double x, double y) {
    const Picture& picture = pictures_.picture(m.header.resource_id);
    const Picture& window = pictures_.picture(m.header.resource_id + 1);
    const double left =
        m.header.position_x +
        std::round(travel_offset(x, m.x_min, m.x_max, window.width(), picture.width()));
    const double top =
        m.header.position_y +
        std::round(travel_offset(y, m.y_min, m.y_max, window.height(), picture.height()));
    ElementPlacement p = blit(&m.header, m.header.resource_id, left, top);
    p.window = &window;
    cairo_matrix_init_translate(&p.window_to_gauge, m.header.position_x, m.header.position_y);
    return p;
  }

  // Here the pivot is a point in the gauge, unlike a needle's, which lies in the picture. With no
  // shift the picture's centre lands on it: (10, 5) for a 20 x 10 picture. Dividing by 2.0 keeps
  // the half pixel of odd sizes.
  ElementPlacement sprite(const SpriteElement& s, double x, double y, double rotation) {
    const Picture& picture = pictures_.picture(s.header.resource_id);
    const SpritePlacement place = sprite_placement(s, x, y, rotation);
    ElementPlacement p = placed(&s.header, picture);
    // Picture pixels to gauge pixels: centre the picture, shift it, turn it about the pivot.
    cairo_matrix_init_translate(&p.picture_to_gauge, s.header.pivot_x, s.header.pivot_y);
    cairo_matrix_rotate(&p.picture_to_gauge, place.turn_degrees * kRadiansPerDegree);
    cairo_matrix_translate(&p.picture_to_gauge, place.shift_x - picture.width() / 2.0,
                           place.shift_y - picture.height() / 2.0);
    // The window gets a translation only, so it does not turn with the picture.
    p.window = &pictures_.picture(s.header.resource_id + 1);
    cairo_matrix_init_translate(&p.window_to_gauge, s.header.position_x, s.header.position_y);
    p.turned = true;
    return p;
  }

  PictureSource& pictures_;
  const PanelLighting& lighting_;
};

}  // namespace

std::optional<ElementPlacement> place_element(const ElementState& state, PictureSource& pictures,
                                              const PanelLighting& lighting) {
  return Placer(pictures, lighting).place(state);
}

}  // namespace render
