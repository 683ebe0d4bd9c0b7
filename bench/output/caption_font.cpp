#include "caption_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace {

constexpr const char* kRegularFile = "DejaVuSansCondensed.ttf";
constexpr const char* kBoldFile = "DejaVuSansCondensed-Bold.ttf";

// Cairo may hold a face after we let it go, so cairo frees the FreeType face, and the
// FreeType library lives as long as the program.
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

}  // namespace

CaptionFont::CaptionFont(const std::string& font_dir, bool bold) {
  const std::string path = font_dir + "/" + (bold ? kBoldFile : kRegularFile);
  FT_Face face = nullptr;
  if (FT_New_Face(freetype_library(), path.c_str(), 0, &face) != 0) {
    throw std::runtime_error("cannot load font " + path);
  }
  face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_set_user_data(face_, &kFreeTypeFaceKey, face, release_freetype_face) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face_);
    FT_Done_Face(face);
    throw std::runtime_error("cannot hand font " + path + " to cairo");
  }
}

CaptionFont::~CaptionFont() { cairo_font_face_destroy(face_); }
