// Command-line front of `corvane-bench view`.
#pragma once

namespace view {

// argv[0] is the first argument after the command's name, as for every command. Returns the
// process exit status; usage errors are reported on stderr, other errors thrown as
// std::runtime_error.
int view_command(int argc, char** argv);

}  // namespace view
