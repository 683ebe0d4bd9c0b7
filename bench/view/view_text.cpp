/*
 * Draws and measures text through one shared font setup, so a box sized with text_width fits what
 * draw_text puts in it. The tooltip builds on both: it measures, picks a place inside the window,
 * then paints the box and its text.
 */
#include "view_text.h"

#include <algorithm>

namespace view {

namespace {
constexpr const char* kFont = "DejaVu Sans";
constexpr double kTipPadding = 4.0;
constexpr double kTipOffsetX = 14.0;  // below and right of the pointer's tip
constexpr double kTipOffsetY = 22.0;
constexpr Rgb kTipPaper = {1.0, 0.98, 0.85};
constexpr Rgb kTipInk = {0.1, 0.1, 0.1};

void use_font(cairo_t* cr) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kTextSize);
}
}  // namespace

void draw_text(cairo_t* cr, double x, double baseline, const std::string& text, Rgb colour) {
  use_font(cr);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
}

double text_width(cairo_t* cr, const std::string& text) {
  use_font(cr);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The advance, not the width of the ink, so spaces at the ends count too.
  return extents.x_advance;
}

void draw_tooltip(cairo_t* cr, double pointer_x, double pointer_y, const std::string& text,
                  int width, int height) {
  const double w = text_width(cr, text) + 2 * kTipPadding;
  const double h = kTextSize + 2 * kTipPadding;
  double x = pointer_x + kTipOffsetX;
  double y = pointer_y + kTipOffsetY;
  // Slides left at the right edge; a tip wider than the window starts at 0 and is cut at its end.
  if (x + w > width) x = std::max(0.0, width - w);
  // Flips above the pointer instead of sliding up over it. In a window 600 high with the pointer
  // at 590, the box is 20 high and would end at 632, so it starts at 566.
  if (y + h > height) y = std::max(0.0, pointer_y - h - 4);
  cairo_save(cr);
  // The half pixel puts the one-pixel outline on whole pixels instead of smearing it over two.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w, h);
  cairo_set_source_rgb(cr, kTipPaper.r, kTipPaper.g, kTipPaper.b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, kTipInk.r, kTipInk.g, kTipInk.b);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  draw_text(cr, x + kTipPadding, y + kTipPadding + kTextSize - 2, text, kTipInk);
  cairo_restore(cr);
}

}  // namespace view
