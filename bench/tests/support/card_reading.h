// Reading a compass card from the pixels: which bearing of the card picture stands at the
// top of the dial, and which digit a drum window shows.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/picture/picture.h"
#include "pixels.h"
#include "rendered_panel.h"

struct Dial {
  double centre_x, centre_y;  // the card's turning point on the gauge
};

// Share of the ring sector around the top of the dial (bearings -20 .. 20 degrees, radii
// `inner` .. `outer`) where the rendered canvas is bright exactly where the card picture is
// bright at bearing `card_bearing` + the same offset, within a pixel: near 1.0 when the
// card's `card_bearing` stands at the top.
double top_of_dial_agreement(const Canvas& canvas, const Dial& dial, const picture::Picture& card,
                             double card_bearing, double inner, double outer);

// The digit 0..9 of a drum strip (top to bottom 0 9 8 ... 1 0, the first centred half a
// window below the top, the last half a window above the bottom, evenly between) whose
// cell best matches what the window at (x, y), as wide as the strip, shows.
int drum_digit(const Canvas& canvas, int x, int y, int window_height,
               const picture::Picture& strip);

// The direction a pointer turning about (centre_x, centre_y) points in, as a bearing on the
// screen: its pixels' long axis, taken towards the end whose pixels spread wider across it
// (the arrowhead), counting only pixels more than `ends_from` px from the centre.
double pointer_bearing(const std::vector<Pixel>& pixels, double centre_x, double centre_y,
                       double ends_from);
