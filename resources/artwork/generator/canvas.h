// A drawing surface of one picture's size: cairo underneath, with the few shapes and the
// centred text the instrument drawings use. Everything not drawn stays transparent.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "bench/handles/cairo_handles.h"
#include "fonts.h"
#include "inks.h"

struct Rgba8 {
  uint8_t r, g, b, a;
};

// Straight (not premultiplied) colours, row by row from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;
  const Rgba8& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Point {
  double x, y;
};

// The point at `radius` from `centre` in the direction `degrees`, counted clockwise from up,
// as compass cards and bank scales count.
Point at_bearing(Point centre, double radius, double degrees);

constexpr double kPi = std::numbers::pi;
constexpr double kRadiansPerDegree = kPi / 180.0;

class Canvas {
 public:
  // smooth: anti-aliased edges; window pictures are drawn without, so they stay two-coloured.
  Canvas(int width, int height, const Fonts& fonts, bool smooth);

  cairo_t* cr() const { return cr_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  void use(Rgb8 colour) const;
  void fill_rect(double x, double y, double w, double h, Rgb8 colour) const;
  void fill_disc(double cx, double cy, double r, Rgb8 colour) const;
  void line(Point from, Point to, double line_width, Rgb8 colour) const;
  void fill_polygon(std::initializer_list<Point> corners, Rgb8 colour) const;
  void stroke_polygon(std::initializer_list<Point> corners, double line_width, Rgb8 colour) const;
  void fill_rounded_rect(double x, double y, double w, double h, double radius, Rgb8 colour) const;
  void stroke_rect(double x, double y, double w, double h, double line_width, Rgb8 colour) const;
  // Draws `paint` in a frame turned by `degrees` clockwise about `centre`, whose origin is
  // `centre`; "up" in that frame is the bearing `degrees`.
  template <typename Paint>
  void turned(Point centre, double degrees, Paint paint) const {
    cairo_save(cr());
    cairo_translate(cr(), centre.x, centre.y);
    cairo_rotate(cr(), degrees * kRadiansPerDegree);
    paint();
    cairo_restore(cr());
  }
  // Sets exactly the pixels whose centres lie in the disc, symmetric whatever the rasteriser.
  void fill_disc_pixels(double cx, double cy, double r, Rgb8 colour) const;
  // Fills the current path, and keeps it, lit from `light`: `highlight` there, `body` from
  // `body_at` (a fraction of `radius`) out. Points are in the current user space.
  void fill_lit(Point light, Point centre, double radius, Rgb8 highlight, Rgb8 body,
                double body_at) const;
  // Makes a disc transparent again.
  void clear_disc(double cx, double cy, double r) const;
  // Text whose inked box is centred on (cx, cy) in the current user space.
  void text(const std::string& s, double size, Weight weight, double cx, double cy,
            Rgb8 colour) const;

  RgbaImage pixels() const;

 private:
  int width_;
  int height_;
  const Fonts& fonts_;
  handles::OwnedCairoSurface surface_;
  handles::OwnedCairo cr_;
};
