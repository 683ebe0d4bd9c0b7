// How each element is drawn in the panel's ambient light (bench/host/panel_light.h). By day
// every element shows its own colours. At night an element without flag bit 0x4 (kLit, the
// lit variants) is drawn darkened and a lit element keeps its colours. A panel.cfg's [Color]
// changes that: Day multiplies every colour by day, Night the unlit elements' at night
// (instead of the darkening) and Luminous the lit elements' at night.
#pragma once

#include <cstdint>

#include "bench/host/panel_light.h"
#include "bench/layout/panel_config.h"
#include "module/records.h"

namespace render {

// How one picture is drawn: in its own colours, darkened, or multiplied by a colour.
struct Tint {
  enum class Kind { kOwn, kDarkened, kColour } kind = Kind::kOwn;
  layout::PanelColour colour;  // for kColour: each channel times colour / 255
  bool operator==(const Tint&) const = default;
};

// The tints of the unlit and the lit elements in one light.
struct PanelLighting {
  host::PanelLight light = host::PanelLight::kDay;
  Tint unlit;
  Tint lit;

  const Tint& of(uint32_t image_flags) const { return (image_flags & kLit) ? lit : unlit; }
};

inline Tint colour_tint(const std::optional<layout::PanelColour>& colour, Tint otherwise) {
  return colour ? Tint{Tint::Kind::kColour, *colour} : otherwise;
}

inline PanelLighting panel_lighting(host::PanelLight light,
                                    const layout::PanelColours& colours = {}) {
  if (light == host::PanelLight::kDay) {
    const Tint day = colour_tint(colours.day, Tint{});
    return {light, day, day};
  }
  return {light, colour_tint(colours.night, Tint{Tint::Kind::kDarkened, {}}),
          colour_tint(colours.luminous, Tint{})};
}

}  // namespace render
