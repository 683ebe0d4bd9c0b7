// Command-line front of `corvane-bench view`.
#pragma once

#include <string>
#include <vector>

namespace view {

// `arguments` are those after the command's name, as for every command. Returns the process
// exit status; usage errors are reported on stderr, other errors thrown as
// std::runtime_error.
int view_command(const std::vector<std::string>& arguments);

}  // namespace view
