// The options every panel front end takes, declared once, in a "Panel" group of its help:
// --module, --panel, --window, --gauges and --pictures; and --jobs of the renders.
#pragma once

#include <string>
#include <vector>

#include "bench/run/panel_run.h"
#include "command_line.h"

namespace cli {

void add_panel_options(Command& command, run::PanelOptions& options);
// --gauges DIR alone, for a command that reads a panel without running it.
void add_gauges_option(Command& command, std::vector<std::string>& folders);
// --jobs N; the default is every core this process may run on.
void add_jobs_option(Command& command, int& jobs);

}  // namespace cli
