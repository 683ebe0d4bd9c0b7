/*
 * Draws shapes and text into one in-memory cairo image and hands the result back as plain pixels.
 * The drawing calls share a single cairo context, so the colour, line width, font and any
 * unfinished path carry over from one call to the next. The filling and stroking methods therefore
 * set their own colour first, then build a path that the fill or stroke consumes. After the
 * drawing, pixels() copies the image out in unpremultiplied form.
 */
#include "canvas.h"

#include <cmath>

namespace {

constexpr double kFullTurn = 2.0 * kPi;

double channel(uint8_t v) { return v / 255.0; }

// Leaves the closed outline as the current path, for the caller to fill or stroke. Closing it also
// gives a stroke a proper join at the first corner.
void trace_polygon(cairo_t* cr, std::initializer_list<Point> corners) {
  bool first = true;
  for (const Point& p : corners) {
    if (first) {
      cairo_move_to(cr, p.x, p.y);
      first = false;
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  cairo_close_path(cr);
}

}  // namespace

// Rows grow downwards, so the cosine is subtracted: radius 10 about (89.5, 96.5) gives (89.5,
// 86.5) at 0 degrees and (99.5, 96.5) at 90.
Point at_bearing(Point centre, double radius, double degrees) {
  const double radians = degrees * kRadiansPerDegree;
  return {centre.x + radius * std::sin(radians), centre.y - radius * std::cos(radians)};
}

// The context is made from surface_, so surface_ must stay declared before cr_. Only a reference
// to the fonts is kept, so they must outlive the canvas.
Canvas::Canvas(int width, int height, const Fonts& fonts, bool smooth)
    : width_(width),
      height_(height),
      fonts_(fonts),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
  cairo_set_antialias(cr(), smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  const handles::OwnedCairoFontOptions options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(),
                                   smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // With hinting off, glyph shapes and extents are not snapped to whole pixels, so text() can
  // centre on fractional positions.
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr(), options.get());
}

void Canvas::use(Rgb8 colour) const {
  cairo_set_source_rgb(cr(), channel(colour.r), channel(colour.g), channel(colour.b));
}

void Canvas::fill_rect(double x, double y, double w, double h, Rgb8 colour) const {
  use(colour);
  cairo_rectangle(cr(), x, y, w, h);
  cairo_fill(cr());
}

void Canvas::fill_disc(double cx, double cy, double r, Rgb8 colour) const {
  use(colour);
  // Without a new sub-path, cairo_arc would join a leftover current point to the disc with a
  // straight line.
  cairo_new_sub_path(cr());
  cairo_arc(cr(), cx, cy, r, 0.0, kFullTurn);
  cairo_fill(cr());
}

void Canvas::line(Point from, Point to, double line_width, Rgb8 colour) const {
  use(colour);
  cairo_move_to(cr(), from.x, from.y);
  cairo_line_to(cr(), to.x, to.y);
  cairo_set_line_width(cr(), line_width);
  cairo_stroke(cr());
}

void Canvas::fill_polygon(std::initializer_list<Point> corners, Rgb8 colour) const {
  use(colour);
  trace_polygon(cr(), corners);
  cairo_fill(cr());
}

void Canvas::stroke_polygon(std::initializer_list<Point> corners, double line_width,
                            Rgb8 colour) const {
  use(colour);
  trace_polygon(cr(), corners);
  cairo_set_line_width(cr(), line_width);
  cairo_set_line_join(cr(), CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr());
}

void Canvas::fill_rounded_rect(double x, double y, double w, double h, double radius,
                               Rgb8 colour) const {
  use(colour);
  cairo_new_sub_path(cr());
  // Cairo links each arc to the end of the previous one, which supplies the straight sides. The
  // radius must not exceed half the shorter side.
  cairo_arc(cr(), x + w - radius, y + radius, radius, -kPi / 2, 0);
  cairo_arc(cr(), x + w - radius, y + h - radius, radius, 0, kPi / 2);
  cairo_arc(cr(), x + radius, y + h - radius, radius, kPi / 2, kPi);
  cairo_arc(cr(), x + radius, y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr());
  cairo_fill(cr());
}

void Canvas::stroke_rect(double x, double y, double w, double h, double line_width,
                         Rgb8 colour) const {
  use(colour);
  cairo_rectangle(cr(), x, y, w, h);
  cairo_set_line_width(cr(), line_width);
  cairo_stroke(cr());
}

void Canvas::fill_disc_pixels(double cx, double cy, double r, Rgb8 colour) const {
  use(colour);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // The test is at the pixel's centre: for a 117 px square with centre and radius 58.5, pixel
      // (0, 58) is 58 away and is set, while corner (0, 0) is about 82 away and is not.
      if (dx * dx + dy * dy <= r * r) cairo_rectangle(cr(), x, y, 1, 1);
    }
  }
  cairo_fill(cr());
}

void Canvas::fill_lit(Point light, Point centre, double radius, Rgb8 highlight, Rgb8 body,
                      double body_at) const {
  constexpr double kLightSize = 2.0;
  const handles::OwnedCairoPattern pattern(
      cairo_pattern_create_radial(light.x, light.y, kLightSize, centre.x, centre.y, radius));
  cairo_pattern_add_color_stop_rgb(pattern.get(), 0.0, channel(highlight.r), channel(highlight.g),
                                   channel(highlight.b));
  cairo_pattern_add_color_stop_rgb(pattern.get(), body_at, channel(body.r), channel(body.g),
                                   channel(body.b));
  // The context holds its own reference to the pattern, which stays the source until another is
  // set.
  cairo_set_source(cr(), pattern.get());
  cairo_fill_preserve(cr());
}

void Canvas::clear_disc(double cx, double cy, double r) const {
  cairo_save(cr());
  // The save and restore confine the clearing operator to this disc; otherwise later shapes would
  // erase too.
  cairo_set_operator(cr(), CAIRO_OPERATOR_CLEAR);
  cairo_new_sub_path(cr());
  cairo_arc(cr(), cx, cy, r, 0.0, kFullTurn);
  cairo_fill(cr());
  cairo_restore(cr());
}

void Canvas::text(const std::string& s, double size, Weight weight, double cx, double cy,
                  Rgb8 colour) const {
  cairo_set_font_face(cr(), fonts_.face(weight));
  cairo_set_font_size(cr(), size);
  cairo_text_extents_t ink;
  cairo_text_extents(cr(), s.c_str(), &ink);
  use(colour);
  // Bearings run from the text origin to the ink's edge: with bearing 1, width 6 and cx 10, the
  // origin goes to 6 and the ink spans 7 to 13.
  cairo_move_to(cr(), cx - (ink.x_bearing + ink.width / 2.0),
                cy - (ink.y_bearing + ink.height / 2.0));
  cairo_show_text(cr(), s.c_str());
  // Showing text leaves a current point after the last glyph, which the next path could start
  // from.
  cairo_new_path(cr());
}

RgbaImage Canvas::pixels() const {
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  RgbaImage image{width_, height_, {}};
  image.pixels.reserve(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    // Rows are found by stride, as cairo may pad them; pixels are native-endian words, so the
    // shifts below hold on either byte order.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = row[x];
      const unsigned a = argb >> 24;
      auto straight = [a](unsigned premultiplied) -> uint8_t {
        // Adding a / 2 rounds to nearest: 64 at alpha 128 becomes 16384 / 128 = 128. Zero alpha
        // would divide by zero, so it yields 0.
        return a == 0 ? 0 : static_cast<uint8_t>((premultiplied * 255 + a / 2) / a);
      };
      image.pixels.push_back({straight((argb >> 16) & 0xff), straight((argb >> 8) & 0xff),
                              straight(argb & 0xff), static_cast<uint8_t>(a)});
    }
  }
  return image;
}
