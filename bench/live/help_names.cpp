#include "help_names.h"

#include <cstdio>

namespace live {

namespace {

struct HelpName {
  uint32_t id;
  const char* name;
};

// Every help identifier the module's mouse tables use, in increasing order.
constexpr HelpName kHelpNames[] = {
    {0xAA09, "ADI lamp"},
    {0xAB0D, "attitude ball"},
    {0xAB1B, "DME distance"},
    {0xAB32, "glideslope deviation"},
    {0xAB33, "heading bug knob"},
    {0xAB36, "compass card"},
    {0xAB44, "localizer deviation"},
    {0xAB5A, "radio magnetic indicator"},
    {0xAB61, "inclinometer"},
    {0xAB71, "turn coordinator"},
    {0xAB73, "course knob"},
    {0xAD86, "selected course"},
};

// The RMI's whole face is one region; its two selector knobs are the actions in it with a
// hand, the left one choosing pointer 1's source and the right one pointer 2's.
constexpr uint32_t kRmiHelp = 0xAB5A;
constexpr const char* kRmiSelectors[2] = {"selector of RMI pointer 1", "selector of RMI pointer 2"};

}  // namespace

std::string help_text(uint32_t help_id) {
  for (const HelpName& known : kHelpNames) {
    if (known.id == help_id) return known.name;
  }
  char id[16];
  std::snprintf(id, sizeof id, "help 0x%04X", help_id);
  return id;
}

std::string pointer_tip(const layout::PanelLayout& layout, const PanelPointer& on) {
  if (!on.hit.help_id) return "";
  if (on.hit.help_id == kRmiHelp && cursor_code(on.hit) == kCursorHand) {
    const layout::PlacedGauge& rmi = layout.gauges[on.gauge_index];
    const double own_width = rmi.width / rmi.scale_x;
    return kRmiSelectors[2 * on.gauge_x < own_width ? 0 : 1];
  }
  return help_text(on.hit.help_id);
}

}  // namespace live
