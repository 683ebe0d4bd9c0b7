#include "fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace {

constexpr const char* kRegularFile = "DejaVuSansCondensed.ttf";
constexpr const char* kBoldFile = "DejaVuSansCondensed-Bold.ttf";

// Cairo may drop its last reference to a face after we do, so the FreeType face is freed by
// cairo itself and the FreeType library lives until the program ends.
const cairo_user_data_key_t kFreeTypeFaceKey = {};

FT_Library freetype_library() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) throw std::runtime_error("cannot start FreeType");
    return created;
  }();
  return library;
}

void release_freetype_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* load_face(const std::string& path) {
  FT_Face face = nullptr;
  if (FT_New_Face(freetype_library(), path.c_str(), 0, &face) != 0) {
    throw std::runtime_error("cannot load font " + path);
  }
  cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_set_user_data(cairo_face, &kFreeTypeFaceKey, face, release_freetype_face) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairo_face);
    FT_Done_Face(face);
    throw std::runtime_error("cannot hand font " + path + " to cairo");
  }
  return cairo_face;
}

}  // namespace

Fonts::Fonts(const std::string& font_dir) {
  regular_ = load_face(font_dir + "/" + kRegularFile);
  try {
    bold_ = load_face(font_dir + "/" + kBoldFile);
  } catch (...) {
    cairo_font_face_destroy(regular_);
    throw;
  }
}

Fonts::~Fonts() {
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
}

cairo_font_face_t* Fonts::face(Weight weight) const {
  return weight == Weight::kBold ? bold_ : regular_;
}
