#include "panel_renderer.h"

#include <stdexcept>
#include <string>

#include "bench/picture/picture.h"
#include "gauge_renderer.h"
#include "placeholder_painter.h"
#include "tinting.h"

using cycle::GaugeFrame;
using host::PanelLight;
using layout::PanelColour;
using layout::PanelLayout;
using layout::PlacedGauge;
using layout::Placeholder;
using picture::Picture;

namespace render {

namespace {
// The panel's paint around the gauges, as 0..1 RGB: a dark grey, darker at night.
constexpr double kPanelDay[3] = {0.23, 0.25, 0.27};
constexpr double kPanelNight[3] = {0.05, 0.055, 0.06};

// The window's own colour when it gives one, else the bench's panel paint; then its
// background picture stretched over the window, in the unlit elements' tint.
void draw_background(cairo_t* cr, const PanelLayout& layout, const PanelLighting& lighting) {
  if (layout.background_colour) {
    const PanelColour c = tinted_colour(*layout.background_colour, lighting.unlit);
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
  } else {
    const double* paint = lighting.light == PanelLight::kDay ? kPanelDay : kPanelNight;
    cairo_set_source_rgb(cr, paint[0], paint[1], paint[2]);
  }
  cairo_paint(cr);
  if (!layout.background) return;
  const Picture& picture = *layout.background;
  cairo_save(cr);
  cairo_scale(cr, double(layout.width) / picture.width(), double(layout.height) / picture.height());
  cairo_set_source_surface(cr, tinted_surface(picture, lighting.unlit), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  // The picture's edge pixels reach the window's edges instead of fading into its colour.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void draw_panel(cairo_t* cr, const PanelLayout& layout, const std::vector<GaugeFrame>& frames,
                GaugeRenderer& renderer, PanelLight light) {
  if (frames.size() != layout.gauges.size()) {
    throw std::logic_error("panel frame has " + std::to_string(frames.size()) +
                           " gauges, the layout " + std::to_string(layout.gauges.size()));
  }
  const PanelLighting lighting = panel_lighting(light, layout.colours);
  cairo_save(cr);
  draw_background(cr, layout, lighting);
  for (const Placeholder& placeholder : layout.placeholders) {
    draw_placeholder(cr, placeholder, lighting.unlit);
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    const PlacedGauge& placed = layout.gauges[i];
    cairo_save(cr);
    cairo_translate(cr, placed.x, placed.y);
    cairo_scale(cr, placed.scale_x, placed.scale_y);
    // Each gauge stays inside its own box, as a needle turned past the edge would not.
    cairo_rectangle(cr, 0, 0, placed.width / placed.scale_x, placed.height / placed.scale_y);
    cairo_clip(cr);
    renderer.draw(cr, frames[i], lighting);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

handles::OwnedCairoSurface create_panel_surface(const PanelLayout& layout) {
  handles::OwnedCairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(
        "cannot make a " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
        " panel surface: " + cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return surface;
}

}  // namespace render
