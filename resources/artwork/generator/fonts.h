// The typefaces of the pictures, loaded from their font files so no font substitution can
// change a picture: DejaVu Sans Condensed, regular and bold.
#pragma once

#include <cairo.h>

#include <string>

enum class Weight { kRegular, kBold };

class Fonts {
 public:
  // Throws std::runtime_error naming the file when a font cannot be loaded.
  explicit Fonts(const std::string& font_dir);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  cairo_font_face_t* face(Weight weight) const;

 private:
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};
