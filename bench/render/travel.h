// Where the value-driven elements put their pictures, in gauge pixels.
//
// Moving image, per axis: the value's place in the range from the first bound to the second
// (x_min -> x_max, y_min -> y_max; the first may be the larger) moves the picture from the
// window's start edge (left, top) to its end edge (right, bottom); outside the range it stays
// at the nearer end. A picture larger than its window (a drum strip) slides from "top edges
// together" to "bottom edges together"; a smaller one (a pointer) from one side to the other.
// An axis whose bounds are equal does not move.
//
// Sprite: the scaled values move the window across the picture, in screen directions
// (x right, y down, turn clockwise), so the picture itself appears shifted by -scale_x * x,
// -scale_y * y in its own frame and turned by -scale_rotation * rotation degrees clockwise
// about the sprite's turning point, where the picture's centre rests.
#pragma once

#include "module/records.h"

namespace render {

// Offset of the picture's start edge from the window's, for one axis.
double travel_offset(double value, double first_bound, double second_bound, int window_size,
                     int picture_size);

struct SpritePlacement {
  double shift_x;  // picture shift in its own frame, before the turn, pixels
  double shift_y;
  double turn_degrees;  // clockwise
};
SpritePlacement sprite_placement(const SpriteElement& sprite, double x, double y, double rotation);

}  // namespace render
