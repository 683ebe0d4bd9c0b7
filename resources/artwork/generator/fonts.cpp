#include "fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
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

// A FreeType face of our own until cairo takes it over.
using OwnedFreeTypeFace = std::unique_ptr<FT_FaceRec_, handles::ReleasedBy<&FT_Done_Face>>;

handles::OwnedCairoFontFace load_face(const std::string& path) {
  FT_Face loaded = nullptr;
  if (FT_New_Face(freetype_library(), path.c_str(), 0, &loaded) != 0) {
    throw std::runtime_error("cannot load font " + path);
  }
  OwnedFreeTypeFace face(loaded);  // before the cairo face that uses it, so it goes after
  handles::OwnedCairoFontFace cairo_face(cairo_ft_font_face_create_for_ft_face(loaded, 0));
  if (cairo_font_face_set_user_data(cairo_face.get(), &kFreeTypeFaceKey, loaded,
                                    release_freetype_face) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot hand font " + path + " to cairo");
  }
  face.release();  // cairo's now: it frees the face with the last reference to cairo_face
  return cairo_face;
}

}  // namespace

Fonts::Fonts(const std::string& font_dir)
    : regular_(load_face(font_dir + "/" + kRegularFile)),
      bold_(load_face(font_dir + "/" + kBoldFile)) {}

cairo_font_face_t* Fonts::face(Weight weight) const {
  return (weight == Weight::kBold ? bold_ : regular_).get();
}
