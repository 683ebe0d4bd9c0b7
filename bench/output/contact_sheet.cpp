/*
 * Collects shrunken copies of frames and later draws them as a titled two-column page. Adding a
 * frame scales it at once and stores the small picture with its time and caption, so the full
 * frames need not be kept. Writing measures the stored thumbnails, sizes the page from the
 * largest, draws title, pictures and captions, and passes the page to the PNG writer. It leaves
 * the stored shots unchanged, so more can be added and the sheet written again.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "png_file.h"
#include "resources/artwork/generator/fonts.h"

namespace output {

namespace {
constexpr int kColumns = 2;
constexpr int kMargin = 16;
constexpr int kTitleHeight = 40;
constexpr int kCaptionHeight = 26;
constexpr double kTitleSize = 20.0;
constexpr double kCaptionSize = 14.0;
}  // namespace

ContactSheet::ContactSheet(std::string title, int thumbnail_width)
    : title_(std::move(title)), thumbnail_width_(thumbnail_width) {}

void ContactSheet::add(cairo_surface_t* frame, double time, const std::string& caption) {
  const int width = cairo_image_surface_get_width(frame);
  const int height = cairo_image_surface_get_height(frame);
  // Frames are only ever shrunk: with a thumbnail width of 320, a 640x480 frame gets scale 0.5 and
  // becomes 320x240, while a 200 pixel wide frame keeps its size.
  const double scale = std::min(1.0, double(thumbnail_width_) / width);
  handles::OwnedCairoSurface thumbnail(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, int(std::lround(width * scale)), int(std::lround(height * scale))));
  {
    const handles::OwnedCairo cr(cairo_create(thumbnail.get()));
    cairo_scale(cr.get(), scale, scale);
    cairo_set_source_surface(cr.get(), frame, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source is chosen and
    // before the paint.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
  }
  shots_.push_back({std::move(thumbnail), time, caption});
}

void ContactSheet::write(const std::string& path) const {
  // Starting from 1 keeps the cell size positive when there are no shots; the page is then just a
  // title strip, 33 by 56 pixels.
  int cell_width = 1, cell_height = 1;
  for (const Shot& shot : shots_) {
    cell_width = std::max(cell_width, cairo_image_surface_get_width(shot.thumbnail.get()));
    cell_height = std::max(cell_height, cairo_image_surface_get_height(shot.thumbnail.get()));
  }
  const int columns = std::max(1, std::min<int>(kColumns, shots_.size()));
  // Rounds up so that a part-filled last row counts: three shots in two columns give (3 + 1) / 2 =
  // 2 rows.
  const int rows = (int(shots_.size()) + columns - 1) / columns;
  // With three 320x240 thumbnails the page is 16 + 2 * 336 = 688 wide and 40 + 16 + 2 * 282 = 620
  // high.
  const int width = kMargin + columns * (cell_width + kMargin);
  const int height = kTitleHeight + kMargin + rows * (cell_height + kCaptionHeight + kMargin);
  const handles::OwnedCairoSurface page(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  {
    const handles::OwnedCairo context(cairo_create(page.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
    cairo_paint(cr);
    // The captions use the pictures' own typeface, loaded from its files as the pictures are.
    const Fonts fonts(CORVANE_CAPTION_FONT_DIR);
    cairo_set_font_face(cr, fonts.face(Weight::kBold));
    cairo_set_font_size(cr, kTitleSize);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_move_to(cr, kMargin, kMargin + kTitleSize);
    cairo_show_text(cr, title_.c_str());
    cairo_set_font_face(cr, fonts.face(Weight::kRegular));
    cairo_set_font_size(cr, kCaptionSize);
    for (size_t i = 0; i < shots_.size(); ++i) {
      const Shot& shot = shots_[i];
      // Shots fill the grid row by row; in that example the third one (i = 2) lands in column 0 of
      // row 1, at x = 16, y = 56 + 282 = 338.
      const int x = kMargin + int(i % columns) * (cell_width + kMargin);
      const int y =
          kTitleHeight + kMargin + int(i / columns) * (cell_height + kCaptionHeight + kMargin);
      cairo_set_source_surface(cr, shot.thumbnail.get(), x, y);
      cairo_paint(cr);
      char when[32];
      std::snprintf(when, sizeof when, "%.2f s", shot.time);
      const std::string caption =
          shot.caption.empty() ? when : std::string(when) + "  " + shot.caption;
      // Painting the thumbnail made it the current source, so the text colour must be set again
      // for each caption.
      cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
      // The baseline lies 18 pixels below this thumbnail's own bottom edge, which leaves 8 of the
      // 26 pixel caption strip for descenders when the thumbnail fills its cell.
      cairo_move_to(cr, x,
                    y + cairo_image_surface_get_height(shot.thumbnail.get()) + kCaptionSize + 4);
      cairo_show_text(cr, caption.c_str());
    }
  }
  write_png(page.get(), path);
}

}  // namespace output
