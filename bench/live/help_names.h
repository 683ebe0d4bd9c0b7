// Readable names for the help identifiers of the module's mouse regions, for the tooltips of
// a live panel (the viewer's, the page's). The texts behind the identifiers are the
// simulator's; the bench only names the part of the instrument each region covers.
#pragma once

#include <cstdint>
#include <string>

namespace live {

// "course knob (help 0xAB73)"; an identifier the bench does not know: "help 0x1234".
std::string help_text(uint32_t help_id);

}  // namespace live
