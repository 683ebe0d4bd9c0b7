// Pictures and colours drawn in the tint of their light (panel_light.h).
#pragma once

#include "bench/picture/picture.h"
#include "panel_lighting.h"

namespace render {

// The picture's surface in that tint.
inline cairo_surface_t* tinted_surface(const picture::Picture& picture, const Tint& tint) {
  switch (tint.kind) {
    case Tint::Kind::kOwn: return picture.day();
    case Tint::Kind::kDarkened: return picture.darkened();
    case Tint::Kind::kColour: return picture.tinted(tint.colour.r, tint.colour.g, tint.colour.b);
  }
  return picture.day();
}

// A colour of the panel (a window's background colour) in that tint.
inline layout::PanelColour tinted_colour(layout::PanelColour colour, const Tint& tint) {
  const auto times = [](uint8_t level, double factor) { return uint8_t(level * factor + 0.5); };
  switch (tint.kind) {
    case Tint::Kind::kOwn: return colour;
    case Tint::Kind::kDarkened:
      return {times(colour.r, picture::kNightBrightness),
              times(colour.g, picture::kNightBrightness),
              times(colour.b, picture::kNightBrightness)};
    case Tint::Kind::kColour:
      return {times(colour.r, tint.colour.r / 255.0), times(colour.g, tint.colour.g / 255.0),
              times(colour.b, tint.colour.b / 255.0)};
  }
  return colour;
}

}  // namespace render
