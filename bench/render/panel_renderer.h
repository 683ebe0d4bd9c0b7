// Draws a whole panel window: its colour and background picture, the placeholders of the
// gauges the bench cannot run, then each of its own gauges at its place and scale, all in
// the light and the panel's own lighting colours.
#pragma once

#include <cairo.h>

#include <vector>

#include "bench/cycle/gauge_frame.h"
#include "bench/handles/cairo_handles.h"
#include "bench/layout/panel_layout.h"
#include "bench/picture/picture_source.h"
#include "gauge_renderer.h"
#include "panel_lighting.h"

namespace render {

// `frames` holds one frame per gauge of the layout, in the same order.
void draw_panel(cairo_t* cr, const layout::PanelLayout& layout,
                const std::vector<cycle::GaugeFrame>& frames, GaugeRenderer& renderer,
                host::PanelLight light);

// An ARGB32 surface of the layout's size; throws std::runtime_error if cairo cannot make it.
handles::OwnedCairoSurface create_panel_surface(const layout::PanelLayout& layout);

}  // namespace render
