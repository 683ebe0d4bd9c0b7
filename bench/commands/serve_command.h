// Command-line front of `corvane-bench serve`: the panel in a web browser.
#pragma once

#include <string>
#include <vector>

namespace serve {

// `arguments` are the words after the command's name. Runs until SIGINT or SIGTERM, then
// closes every connection and returns 0; usage errors return 2, a panel that stopped 1.
// Other errors are thrown as std::runtime_error.
int serve_command(const std::vector<std::string>& arguments);

struct ServeOptions;
// The server on options already read.
int serve(const ServeOptions& options);

}  // namespace serve
