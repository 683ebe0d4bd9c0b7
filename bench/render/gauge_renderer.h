// Draws one gauge from its element tree: every element in tree order (parent before its
// children, children in `children` order), each element's own picture skipped while its
// hidden bit is set (its children are still drawn), pure black transparent.
//
// Turning a picture is by far the dearest part of drawing, so the renderer keeps, for each
// turned element (needles and sprites), the last picture it turned together with the exact
// transform it used, and blits that again while the element stands still. The result is the
// same to the bit as turning afresh.
#pragma once

#include <cairo.h>

#include <unordered_map>

#include "bench/cycle/gauge_frame.h"
#include "bench/handles/cairo_handles.h"
#include "bench/picture/picture_source.h"
#include "panel_lighting.h"

namespace render {

class GaugeRenderer {
 public:
  explicit GaugeRenderer(picture::PictureSource& pictures) : pictures_(pictures) {}
  GaugeRenderer(const GaugeRenderer&) = delete;
  GaugeRenderer& operator=(const GaugeRenderer&) = delete;

  // Draws in gauge pixels (origin at the background picture's top-left) under the context's
  // current transform.
  void draw(cairo_t* cr, const cycle::GaugeFrame& frame, host::PanelLight light);
  // The same in the tints of a panel's own lighting colours.
  void draw(cairo_t* cr, const cycle::GaugeFrame& frame, const PanelLighting& lighting);
  picture::PictureSource& pictures() { return pictures_; }

  // A turned element's picture as last drawn, in device pixels.
  struct Turned {
    // What was turned and how: the result stands while all of it stays the same.
    struct Placement {
      cairo_surface_t* source = nullptr;  // the picture surface turned (day or darkened)
      cairo_matrix_t picture_to_device{};
      cairo_matrix_t window_to_device{};  // sprites only
    } placement;
    handles::OwnedCairoSurface result;
    int x = 0;  // device position of the result's top-left pixel
    int y = 0;
    int left = 0, top = 0, width = 0, height = 0;  // the result's pixels that are not clear
  };

 private:
  picture::PictureSource& pictures_;
  std::unordered_map<const ElementHeader*, Turned> turned_;
};

// The device pixels a turned picture is drawn into, on a surface of its own that is then put
// on the panel: all that its opaque pixels can reach under `picture_to_device` and, for a
// sprite, inside its window.
struct TurnedBox {
  int x, y, width, height;
};
TurnedBox turned_box(const cairo_matrix_t& picture_to_device, const picture::Picture& picture,
                     const cairo_matrix_t* window_to_device, const picture::Picture* window);

// Draws one gauge without keeping anything between calls.
void draw_gauge(cairo_t* cr, const cycle::GaugeFrame& frame, picture::PictureSource& pictures,
                host::PanelLight light);

}  // namespace render
