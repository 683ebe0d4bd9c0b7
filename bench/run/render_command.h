// Command-line front of `corvane-bench render`.
#pragma once

// argv[2] onwards are the command's own arguments. Returns the process exit status; usage
// errors are reported on stderr, other errors thrown as std::runtime_error.
int render_command(int argc, char** argv);
