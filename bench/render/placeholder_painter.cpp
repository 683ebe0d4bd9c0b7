/*
 * Paints one placeholder in layers: a translucent fill, the edges in the colour of its status,
 * then one or two lines of text. A clip to the box, set first, holds for all of them and is undone
 * at the end. Colours pass through the tint before they reach cairo, while the opacity does not.
 */
#include "placeholder_painter.h"

#include <algorithm>
#include <string>

using layout::PanelColour;
using layout::Placeholder;
using layout::PlacementStatus;

namespace render {

namespace {

constexpr PanelColour kFill = {30, 33, 38};
constexpr double kFillAlpha = 0.8;
constexpr PanelColour kOtherEdge = {214, 170, 60};
constexpr PanelColour kUnknownEdge = {220, 70, 60};
constexpr PanelColour kInvalidEdge = {170, 110, 220};
constexpr PanelColour kText = {235, 235, 225};
constexpr double kEdgeWidth = 2.0;
constexpr double kDash = 6.0;
constexpr double kLargestText = 16.0;  // panel units
constexpr double kSmallestText = 5.0;
constexpr double kMargin = 4.0;

void set_colour(cairo_t* cr, PanelColour colour, const Tint& tint, double alpha = 1.0) {
  const PanelColour c = tinted_colour(colour, tint);
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// The text size at which both lines fit the box's width and together its height.
double text_size(cairo_t* cr, const std::string& first, const std::string& second, double width,
                 double height) {
  // Two lines are reckoned as 2.4 text sizes, so a box 40 high starts at 32 / 2.4, about 13.3. The
  // font face must already be set, since the widths below are measured with it.
  double size = std::min(kLargestText, (height - 2 * kMargin) / 2.4);
  for (; size > kSmallestText; size -= 1.0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t a, b;
    cairo_text_extents(cr, first.c_str(), &a);
    cairo_text_extents(cr, second.c_str(), &b);
    if (std::max(a.x_advance, b.x_advance) <= width - 2 * kMargin) break;
  }
  // A low box can start below the smallest size, even below zero, and skips the loop; this floor
  // keeps the size usable and the clip cuts whatever sticks out.
  return std::max(size, kSmallestText);
}

PanelColour edge_colour(PlacementStatus status) {
  switch (status) {
    case PlacementStatus::kUnknownGauge: return kUnknownEdge;
    case PlacementStatus::kInvalid: return kInvalidEdge;
    case PlacementStatus::kOtherModule:
    case PlacementStatus::kDrawn: break;
  }
  return kOtherEdge;
}

void edge_line(cairo_t* cr, double x0, double y0, double x1, double y1, bool dashed) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  // A dash count of 0 means a solid line. The setting stays in the context, so it is given anew
  // for every edge.
  cairo_set_dash(cr, &kDash, dashed ? 1 : 0, 0);
  // Square ends close a solid edge's corners; a dash keeps its length.
  cairo_set_line_cap(cr, dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
  cairo_stroke(cr);
}

// The four edges, each dashed where its place is a guess; an invalid box crossed out.
void draw_edges(cairo_t* cr, const Placeholder& p) {
  const double left = p.x, top = p.y, right = p.x + p.width, bottom = p.y + p.height;
  cairo_set_line_width(cr, 2 * kEdgeWidth);  // half of it falls outside the clip
  edge_line(cr, left, top, right, top, false);
  edge_line(cr, left, top, left, bottom, false);
  edge_line(cr, right, top, right, bottom, !p.width_known);
  edge_line(cr, left, bottom, right, bottom, !p.height_known);
  if (p.status != PlacementStatus::kInvalid) return;
  // The diagonals lie inside the box and lose no half to the clip, so they take the plain width.
  cairo_set_line_width(cr, kEdgeWidth);
  edge_line(cr, left, top, right, bottom, false);
  edge_line(cr, right, top, left, bottom, false);
}

void centred_line(cairo_t* cr, const std::string& text, double centre_x, double baseline) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, centre_x - extents.x_advance / 2, baseline);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

void draw_placeholder(cairo_t* cr, const Placeholder& p, const Tint& tint) {
  // Fetched before cairo_save: if loading throws, the context is not left with an unmatched save.
  const Fonts& fonts = placeholder_fonts();
  cairo_save(cr);
  cairo_rectangle(cr, p.x, p.y, p.width, p.height);
  // Preserving keeps the rectangle as the current path for the fill below, which then clears it.
  cairo_clip_preserve(cr);
  set_colour(cr, kFill, tint, kFillAlpha);
  cairo_fill(cr);
  set_colour(cr, edge_colour(p.status), tint);
  draw_edges(cr, p);

  const std::string module = p.module + (p.gauge.empty() ? "" : "!");
  cairo_set_font_face(cr, fonts.face(Weight::kRegular));
  const double size = text_size(cr, module, p.gauge, p.width, p.height);
  cairo_set_font_size(cr, size);
  set_colour(cr, kText, tint);
  const double centre_x = p.x + p.width / 2.0;
  const double centre_y = p.y + p.height / 2.0;
  if (p.gauge.empty()) {
    // Text hangs from its baseline, so a single line is set 0.35 of its size below the middle to
    // look centred; at size 16 that is 5.6 units.
    centred_line(cr, module, centre_x, centre_y + size * 0.35);
  } else {
    // The baselines lie 0.2 above and 1.0 below the middle, which puts them 1.2 text sizes apart.
    centred_line(cr, module, centre_x, centre_y - size * 0.2);
    centred_line(cr, p.gauge, centre_x, centre_y + size * 1.0);
  }
  cairo_restore(cr);
}

const Fonts& placeholder_fonts() {
  // A local static is constructed once even when threads race for it, and a constructor that
  // throws is run again on the next call.
  static const Fonts fonts(CORVANE_CAPTION_FONT_DIR);
  return fonts;
}

}  // namespace render
