/*
 * Maps gauge values to picture offsets and turns by stateless arithmetic.
 */
#include "travel.h"

namespace render {

double travel_offset(double value, double first_bound, double second_bound, int window_size,
                     int picture_size) {
  const double span = second_bound - first_bound;
  if (span == 0.0) return 0.0;
  double share = (value - first_bound) / span;
  if (!(share > 0.0)) share = 0.0;  // NaN parks at the start edge
  if (share > 1.0) share = 1.0;
  // Negative for a picture larger than its window: a 300-pixel strip in a 100-pixel window at
  // share 0.25 gives -50.
  return share * (window_size - picture_size);
}

SpritePlacement sprite_placement(const SpriteElement& sprite, double x, double y, double rotation) {
  return {-sprite.scale_x * x, -sprite.scale_y * y, -sprite.scale_rotation * rotation};
}

}  // namespace render
