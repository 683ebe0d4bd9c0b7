// The typefaces of the pictures, loaded from their font files so no font substitution can
// change a picture: DejaVu Sans Condensed, regular and bold.
#pragma once

#include <cairo.h>

#include <string>

#include "bench/handles/cairo_handles.h"

enum class Weight { kRegular, kBold };

class Fonts {
 public:
  // Throws std::runtime_error naming the file when a font cannot be loaded.
  explicit Fonts(const std::string& font_dir);

  cairo_font_face_t* face(Weight weight) const;

 private:
  handles::OwnedCairoFontFace regular_;
  handles::OwnedCairoFontFace bold_;
};
