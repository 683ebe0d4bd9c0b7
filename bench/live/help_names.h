// Readable names for the mouse regions of the module's gauges, for the tooltips of a live
// panel (the viewer's, the page's). The texts behind the help identifiers are the
// simulator's; the bench only names the part of the instrument each region covers.
#pragma once

#include <cstdint>
#include <string>

#include "bench/layout/panel_layout.h"
#include "panel_pointer.h"

namespace live {

// "course knob"; an identifier the bench does not know: "help 0x1234".
std::string help_text(uint32_t help_id);

// What the tooltip says over a point of the gauges: the name of the region's part, and over
// the RMI's selector knobs, which lie in its one region, the selector the knob turns
// ("selector of RMI pointer 1"); empty where the module gives no help.
std::string pointer_tip(const layout::PanelLayout& layout, const PanelPointer& on);

}  // namespace live
