// The panel's ambient light. At night an element without flag bit 0x4 (kLit, the lit
// variants) is drawn darkened; lit elements keep their full colours.
#pragma once

#include <cstdint>

#include "module/records.h"

enum class PanelLight { kDay, kNight };

inline bool drawn_darkened(uint32_t image_flags, PanelLight light) {
  return light == PanelLight::kNight && !(image_flags & kLit);
}
