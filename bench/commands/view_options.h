// The command line of `corvane-bench view`: the live panel's options, and the window's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/view/view_options.h"

namespace view {

// The viewer's command, its options read into `options` (which outlives it).
std::unique_ptr<cli::Command> view_command_line(ViewOptions& options);

// `arguments` are those after "view". Throws cli::UsageError, or cli::HelpAsked for --help.
ViewOptions parse_view_options(const std::vector<std::string>& arguments);

}  // namespace view
