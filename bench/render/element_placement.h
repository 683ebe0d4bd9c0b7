// Where one element's picture goes in its gauge, in gauge pixels: which surface is drawn
// (in the tint of its light), under which transform, and through which window mask. The
// renderer draws from it, and the served panel describes its frames to the pages by it, so
// both agree on every element by construction.
#pragma once

#include <cairo.h>

#include <optional>

#include "bench/cycle/gauge_frame.h"
#include "bench/picture/picture_source.h"
#include "panel_lighting.h"

namespace render {

struct ElementPlacement {
  const picture::Picture* picture = nullptr;
  cairo_surface_t* source = nullptr;  // the picture in its tint
  cairo_matrix_t picture_to_gauge{};
  // The window a moving image or a sprite shows its picture through; null for none.
  const picture::Picture* window = nullptr;
  cairo_matrix_t window_to_gauge{};
  // Needles and sprites turn their picture (bilinear); every other element is a blit at a
  // whole-pixel offset.
  bool turned = false;
};

// Nothing for an element that shows no picture in this state (hidden, or an icon's value
// outside its pictures).
std::optional<ElementPlacement> place_element(const cycle::ElementState& state,
                                              picture::PictureSource& pictures,
                                              const PanelLighting& lighting);

}  // namespace render
