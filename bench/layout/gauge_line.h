// One gauge line of a panel window: "module!gauge, x, y[, w[, h[, parameters]]]".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "panel_config.h"

namespace layout {

// Reads the value of `key` (gauge number `number`) on `line`. A line that cannot be placed
// comes back with `invalid` set; a field the bench cannot use (an empty y, a width that is
// no number) adds a warning and is left out.
GaugeLine parse_gauge_line(std::string_view key, int number, std::string_view value, int line,
                           std::vector<PanelWarning>& warnings);

}  // namespace layout
