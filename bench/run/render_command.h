// Command-line front of `corvane-bench render`.
#pragma once

namespace run {

// argv[0] is the first argument after the command's name, as for every command. Returns the
// process exit status; usage errors are reported on stderr, other errors thrown as
// std::runtime_error.
int render_command(int argc, char** argv);

}  // namespace run
