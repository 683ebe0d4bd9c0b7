// Command-line front of `corvane-bench view`.
#pragma once

namespace view {

// argv[2] onwards are the command's own arguments. Returns the process exit status; usage
// errors are reported on stderr, other errors thrown as std::runtime_error.
int view_command(int argc, char** argv);

}  // namespace view
