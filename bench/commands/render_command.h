// Command-line front of `corvane-bench render`.
#pragma once

#include <string>
#include <vector>

namespace run {

// `arguments` are those after the command's name, as for every command. Returns the process
// exit status; usage errors are reported on stderr, other errors thrown as
// std::runtime_error.
int render_command(const std::vector<std::string>& arguments);

}  // namespace run
