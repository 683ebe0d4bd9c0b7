// Draws one gauge from its element tree: every element in tree order (parent before its
// children, children in `children` order), each element's own picture skipped while its
// hidden bit is set (its children are still drawn), pure black transparent.
#pragma once

#include <cairo.h>

#include "bench/frame/gauge_frame.h"
#include "panel_light.h"
#include "picture_source.h"

// Draws in gauge pixels (origin at the background picture's top-left) under the context's
// current transform.
void draw_gauge(cairo_t* cr, const GaugeFrame& frame, PictureSource& pictures, PanelLight light);

struct GaugeSize {
  int width;
  int height;
};
// A gauge is as large as its root element's picture, its background.
GaugeSize gauge_size(const GaugeHeader* gauge, PictureSource& pictures);
