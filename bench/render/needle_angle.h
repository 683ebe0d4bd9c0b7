// How a needle's value becomes its turn on the screen, in degrees clockwise from the picture
// as drawn. Without a non-linearity table the value is the angle. With one, the needle
// points from its turning point at the table's gauge points: a value between two points
// gets the angle interpolated linearly between theirs, a value beyond the table the angle
// of its end point. A needle with a table is drawn pointing right (along +x), so its turn
// is the direction of the point itself.
#pragma once

#include "module/records.h"

namespace render {

double needle_turn_degrees(const NeedleElement& needle, double value);

// Direction of a gauge point seen from the needle's turning point, degrees clockwise from +x.
double direction_degrees(const NeedleElement& needle, const NonlinearityPoint& point);

}  // namespace render
