// The bench's commands that read a module without playing it: their arguments (the words
// after the command name), output and exit status.
#pragma once

#include <string>
#include <vector>

namespace inspect {

// `inspect [--json] [module]`: prints what the host sees; 0, or 2 for bad arguments.
int inspect_command(const std::vector<std::string>& arguments);
// `check [module]`: prints every problem a host would meet, one per line on stderr, and
// returns 1 when there is any, 0 when there is none, 2 for bad arguments.
int check_command(const std::vector<std::string>& arguments);

}  // namespace inspect
