// A gauge the bench cannot run, drawn where it stands: a dark box of its size with its
// module and gauge names written in it. Another module's box has an amber edge, an unknown
// gauge of the bench's own module a red one, a second placement of a gauge in the window
// (invalid) a violet one and a cross. An edge whose place is a guess (the right one of a box
// of unknown width, the bottom one of a box of unknown height) is dashed.
#pragma once

#include <cairo.h>

#include "bench/layout/panel_layout.h"
#include "resources/artwork/generator/fonts.h"
#include "tinting.h"

namespace render {

void draw_placeholder(cairo_t* cr, const layout::Placeholder& placeholder, const Tint& tint);

// The typeface of the placeholders' names, loaded from its files on first use and kept for
// the process. Throws std::runtime_error naming the file when it cannot be loaded. A render
// asks for it before its drawing threads start, so that none of them is the one to load it.
const Fonts& placeholder_fonts();

}  // namespace render
