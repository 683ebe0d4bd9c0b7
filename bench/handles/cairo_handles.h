// Owning handles of cairo's objects, for every part of the bench and the artwork generator:
// each releases its object with cairo's own call when it goes. A surface made over pixels of our own must go before
// those pixels do, so its owner declares it after them.
#pragma once

#include <cairo.h>

#include <memory>

#include "released_by.h"

namespace handles {

using OwnedCairoSurface = std::unique_ptr<cairo_surface_t, ReleasedBy<&cairo_surface_destroy>>;
using OwnedCairo = std::unique_ptr<cairo_t, ReleasedBy<&cairo_destroy>>;
using OwnedCairoPattern = std::unique_ptr<cairo_pattern_t, ReleasedBy<&cairo_pattern_destroy>>;
using OwnedCairoFontFace = std::unique_ptr<cairo_font_face_t, ReleasedBy<&cairo_font_face_destroy>>;
using OwnedCairoFontOptions =
    std::unique_ptr<cairo_font_options_t, ReleasedBy<&cairo_font_options_destroy>>;

}  // namespace handles
