// What `corvane-bench panel` prints of a surveyed panel.cfg: JSON for scripts, or a table
// of every window and gauge line with the warnings after it.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "bench/layout/panel_survey.h"

namespace layout {

// {"windows": [{"section", "title", "size", "background", "visible", "gauges": [{"key",
// "line", "module", "gauge", "x", "y", "w", "h", "status"}]}], "warnings": [{"line",
// "message"}]}; a value the file leaves unknown is null.
nlohmann::ordered_json panel_json(const PanelSurvey& survey);

void print_panel_table(const PanelSurvey& survey, std::ostream& out);

}  // namespace layout
