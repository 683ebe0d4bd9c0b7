/*
 * Makes the four cursors once, at construction, then picks among them by code. Each arrow is drawn
 * by cairo into an SDL surface's pixels and handed to SDL as a colour cursor. show() can be called
 * on every pointer move, since it passes SDL a cursor only when the shape changes.
 */
#include "pointer_cursors.h"

#include "bench/handles/cairo_handles.h"
#include "bench/live/panel_pointer.h"

using handles::OwnedCairo;
using handles::OwnedCairoSurface;

namespace view {

namespace {

constexpr int kArrowSize = 24;  // pixels, square

// A thick horizontal arrow, white with a black outline, pointing right or (mirrored) left;
// its tip is the hot spot.
OwnedSdlCursor arrow_cursor(bool to_the_left) {
  const OwnedSdlSurface surface(
      SDL_CreateRGBSurfaceWithFormat(0, kArrowSize, kArrowSize, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  // Cairo draws into the SDL surface's own memory, so that surface is declared first and released
  // last.
  const OwnedCairoSurface target(cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_ARGB32, kArrowSize, kArrowSize,
      surface->pitch));
  const OwnedCairo context(cairo_create(target.get()));
  cairo_t* cr = context.get();
  // Flips the x axis, so that the one outline below serves both ways: x becomes 24 - x.
  if (to_the_left) {
    cairo_translate(cr, kArrowSize, 0);
    cairo_scale(cr, -1, 1);
  }
  const double s = kArrowSize;
  cairo_move_to(cr, 1, s * 0.38);
  cairo_line_to(cr, s * 0.55, s * 0.38);
  cairo_line_to(cr, s * 0.55, s * 0.15);
  cairo_line_to(cr, s - 1.5, s * 0.5);
  cairo_line_to(cr, s * 0.55, s * 0.85);
  cairo_line_to(cr, s * 0.55, s * 0.62);
  cairo_line_to(cr, 1, s * 0.62);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_surface_flush(target.get());
  // The tip, drawn at x 22.5, lands at 1.5 when mirrored; hence 22 or 1.
  const int hot_x = to_the_left ? 1 : kArrowSize - 2;
  return OwnedSdlCursor(SDL_CreateColorCursor(surface.get(), hot_x, kArrowSize / 2));
}

}  // namespace

PointerCursors::PointerCursors()
    : plain_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      left_(arrow_cursor(true)),
      right_(arrow_cursor(false)) {}

SDL_Cursor* PointerCursors::shape(int32_t cursor_code) const {
  switch (cursor_code) {
    case live::kCursorTurnLeft: return left_.get();
    case live::kCursorTurnRight: return right_.get();
    case live::kCursorHand: return hand_.get();
    default: return plain_.get();
  }
}

void PointerCursors::show(int32_t cursor_code) {
  SDL_Cursor* cursor = shape(cursor_code);
  if (!cursor) cursor = plain_.get();  // a shape the display could not make
  // When not even the plain arrow could be made, the current cursor stays.
  if (cursor && cursor != shown_) {
    SDL_SetCursor(cursor);
    shown_ = cursor;
  }
}

}  // namespace view
