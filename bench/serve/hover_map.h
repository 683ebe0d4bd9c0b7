// What lies under each pixel of the panel for the pointer: the cursor shape of the action
// there and the tooltip of its part (bench/live/help_names.h), found by the same lookup as a
// click's, so the page shows the right cursor and help without asking the server as the
// pointer moves. Sent in the page's set-up as
//   {"kinds": [{"cursor": 0, "help": ""}, ...],   kind 0: nothing
//    "bands": [[rows, [length, kind, length, kind, ...]], ...]}
// each band some rows alike, each of them runs of pixels of one kind from the left.
#pragma once

#include <nlohmann/json.hpp>

#include "bench/layout/panel_layout.h"

namespace serve {

nlohmann::json hover_map(const layout::PanelLayout& layout);

}  // namespace serve
