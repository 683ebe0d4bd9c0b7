// Reading a scenario file. Every problem is reported as "file:line: where: what", where is
// the place in the document ("keyframes[2].tokens.headng").
#pragma once

#include <string>
#include <string_view>

#include "scenario.h"

namespace scenario {

Scenario parse_scenario(std::string_view text, const std::string& file);
Scenario read_scenario(const std::string& path);  // throws std::runtime_error naming the file

}  // namespace scenario
