/*
 * Writes each rendered picture to its own PNG and paints it onto one large sheet. The layout is
 * worked out first, because the sheet's height must be known before its surface can be created.
 * The places come back in the order of the pictures, so the drawing loop pairs the two lists by
 * index. A failed PNG write throws and ends the run, leaving the files already written.
 */
#include "review_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "bench/handles/cairo_handles.h"

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 26;
constexpr int kSmallPicture = 40;    // pictures below this size are shown three times larger
constexpr int kMediumPicture = 120;  // and below this twice
constexpr double kGround = 0.5;      // mid grey, so transparent black stands out
constexpr double kLabelSize = 10.0;

// Index 0 (pure black) is transparent.
handles::OwnedCairoSurface to_surface(const IndexedImage& image) {
  handles::OwnedCairoSurface owned(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  cairo_surface_t* surface = owned.get();
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty below once
  // they have changed.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    // Rows are found by cairo's stride, which may be longer than width * 4.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t index = image.at(x, y);
      const Rgb8 c = image.palette[index];
      // ARGB32 expects colours premultiplied by alpha. Alpha is either 0 or 255 here, so the
      // channels can be stored unscaled.
      row[x] = index == 0 ? 0u : (0xffu << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  cairo_surface_mark_dirty(surface);
  return owned;
}

// The longer side decides: 60 x 60 is doubled, while 200 x 32 stays at its own size. The limits
// are exclusive, so a side of exactly 40 is doubled, not tripled.
int zoom_for(const IndexedImage& image) {
  const int size = std::max(image.width, image.height);
  if (size < kSmallPicture) return 3;
  if (size < kMediumPicture) return 2;
  return 1;
}

struct Placement {
  int x, y, zoom;
};

// Fills rows from left to right and starts a new one when the next picture would cross the right
// margin. Pictures 200 wide stand at x = 12, 224 and so on up to 1284, seven to a row; the eighth
// would start at 1496 and wraps.
std::vector<Placement> lay_out(const std::vector<RenderedPicture>& rendered, int* height) {
  std::vector<Placement> places;
  int x = kMargin, y = kMargin, row_height = 0;
  for (const RenderedPicture& r : rendered) {
    const int zoom = zoom_for(r.image);
    // Narrow pictures still take 110 units, leaving their label room beside the neighbour's.
    const int w = std::max(r.image.width * zoom, 110);
    const int h = r.image.height * zoom + kLabelHeight;
    // The second condition keeps a picture too wide for the sheet at the start of its row, where
    // wrapping would only add a gap.
    if (x + w + kMargin > kSheetWidth && x > kMargin) {
      x = kMargin;
      y += row_height + kMargin;
      row_height = 0;
    }
    places.push_back({x, y, zoom});
    x += w + kMargin;
    row_height = std::max(row_height, h);
  }
  *height = y + row_height + kMargin;
  return places;
}

void check(cairo_status_t status, const std::string& path) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
  }
}

}  // namespace

void write_review(const std::vector<RenderedPicture>& rendered, const std::string& dir,
                  const Fonts& fonts) {
  const std::filesystem::path pictures_dir = std::filesystem::path(dir) / "pictures";
  std::filesystem::create_directories(pictures_dir);

  int height = 0;
  const std::vector<Placement> places = lay_out(rendered, &height);
  const handles::OwnedCairoSurface sheet(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height));
  const handles::OwnedCairo context(cairo_create(sheet.get()));
  cairo_t* cr = context.get();
  cairo_set_source_rgb(cr, kGround, kGround, kGround);
  cairo_paint(cr);
  cairo_set_font_face(cr, fonts.face(Weight::kRegular));
  cairo_set_font_size(cr, kLabelSize);

  for (size_t i = 0; i < rendered.size(); ++i) {
    const RenderedPicture& r = rendered[i];
    const Placement& at = places[i];
    const handles::OwnedCairoSurface picture = to_surface(r.image);

    char name[32];
    std::snprintf(name, sizeof name, "%04X.png", unsigned(r.picture->id));
    const std::string path = (pictures_dir / name).string();
    check(cairo_surface_write_to_png(picture.get(), path.c_str()), path);

    // Saving and restoring confines the move and zoom to this picture; the label below is placed
    // in sheet coordinates at normal size.
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, at.zoom, at.zoom);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    // Keeps enlarged pixels as sharp squares instead of blending them. The filter belongs to the
    // source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);

    char label[64];
    std::snprintf(label, sizeof label, "0x%04X  %dx%d  %d bit%s", unsigned(r.picture->id),
                  r.image.width, r.image.height, r.image.bits_per_pixel,
                  r.image.bits_per_pixel == 1 ? "" : "s");
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The text's baseline lies 14 below the zoomed picture, within the 26 that the layout
    // reserved.
    cairo_move_to(cr, at.x, at.y + r.image.height * at.zoom + 14);
    cairo_show_text(cr, label);
  }
  const std::string sheet_path = (std::filesystem::path(dir) / "contact_sheet.png").string();
  check(cairo_surface_write_to_png(sheet.get(), sheet_path.c_str()), sheet_path);
}
