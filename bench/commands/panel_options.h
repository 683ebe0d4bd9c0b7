// The options every panel front end takes, declared once, in a "Panel" group of its help:
// --module, --panel, --window, --gauges and --pictures; and those of every render, whatever
// its source: --jobs, and --seconds, --png-every and --night in a "Render" group. A file
// named with --module or --panel that is by its name of another kind is a usage error saying
// where it belongs (bench/cli/file_words.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/run/panel_options.h"
#include "bench/run/render_plan.h"

namespace cli {

void add_panel_options(Command& command, run::PanelOptions& options);
// The options of add_panel_options one at a time, for a command that reads a panel without
// running it. `help` of --panel says which panel.cfg is read when none is named.
void add_module_option(Command& command, std::optional<std::string>& module);
void add_panel_file_option(Command& command, std::optional<std::string>& panel,
                           const std::string& help);
// A module or a panel.cfg named as a word or an option, the same either way: one of another
// kind by its name, or a second one, is a usage error.
void take_module_file(std::optional<std::string>& module, const std::string& file);
void take_panel_file(std::optional<std::string>& panel, const std::string& file);
// The words of a front end that shows a panel (view, serve): a panel.cfg and a module, in
// either order, each the same as its option; a scenario or a recording named there is told
// to --scenario or --replay.
void add_panel_words(Command& command, run::PanelOptions& options);
// Throws UsageError for a --scenario FILE that is by its name a panel.cfg or a module.
void expect_scenario(const std::string& file);
// --gauges DIR alone, for a command that reads a panel without running it.
void add_gauges_option(Command& command, std::vector<std::string>& folders);
// --jobs N; the default is every core this process may run on.
void add_jobs_option(Command& command, int& jobs);
// --seconds S and --png-every N into the plan, --night into the panel's options.
void add_render_options(Command& command, run::PanelOptions& panel, run::RenderPlan& plan);

}  // namespace cli
