// `corvane-bench panel [panel.cfg] [--gauges DIR]... [--json]`: what the bench reads of a
// panel.cfg, window by window and gauge line by gauge line, with every warning.
#pragma once

#include <string>
#include <vector>

namespace layout {

// `arguments` are those after "panel". Returns 0 when the file was read, with or without
// warnings, 2 for bad arguments; a file that cannot be read is thrown as std::runtime_error
// naming it.
int panel_command(const std::vector<std::string>& arguments);

}  // namespace layout
