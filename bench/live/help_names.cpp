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

}  // namespace

std::string help_text(uint32_t help_id) {
  char id[16];
  std::snprintf(id, sizeof id, "help 0x%04X", help_id);
  for (const HelpName& known : kHelpNames) {
    if (known.id == help_id) return std::string(known.name) + " (" + id + ")";
  }
  return id;
}

}  // namespace live
