// Command-line front of `corvane-bench serve`: the panel in a web browser.
#pragma once

namespace serve {

// argv[0] is the first argument after the command's name. Runs until SIGINT or SIGTERM,
// then closes every connection and returns 0; usage errors return 2, a panel that stopped
// 1. Other errors are thrown as std::runtime_error.
int serve_command(int argc, char** argv);

}  // namespace serve
