// The default scenario, scenarios/demo.json, compiled into the bench so that a run without
// arguments needs no file beside the program.
#pragma once

#include <string_view>

namespace run {

std::string_view builtin_scenario_text();
// The name under which its problems are reported and its relative paths are resolved.
constexpr const char* kBuiltinScenarioName = "scenarios/demo.json";

}  // namespace run
