// The typeface of the contact sheet's captions, loaded from its font file (DejaVu Sans
// Condensed, as the pictures use) rather than looked up, so every machine draws the same
// sheet.
#pragma once

#include <cairo.h>

#include <string>

class CaptionFont {
 public:
  // Throws std::runtime_error naming the file when the font cannot be loaded.
  CaptionFont(const std::string& font_dir, bool bold);
  ~CaptionFont();
  CaptionFont(const CaptionFont&) = delete;
  CaptionFont& operator=(const CaptionFont&) = delete;

  cairo_font_face_t* face() const { return face_; }

 private:
  cairo_font_face_t* face_ = nullptr;
};
