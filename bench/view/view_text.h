// Text and boxes the viewer draws over the panel and in its strip, in one font.
#pragma once

#include <cairo.h>

#include <string>

namespace view {

constexpr double kTextSize = 12.0;  // pixels

struct Rgb {
  double r, g, b;
};

// Draws `text` with its baseline's left end at (x, baseline).
void draw_text(cairo_t* cr, double x, double baseline, const std::string& text, Rgb colour);
double text_width(cairo_t* cr, const std::string& text);

// A tooltip near the pointer: a pale box with the text, kept inside `width` x `height`.
void draw_tooltip(cairo_t* cr, double pointer_x, double pointer_y, const std::string& text,
                  int width, int height);

}  // namespace view
