// `corvane-bench inspect`: what the host sees of a module, as text for reading or as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

namespace inspect {

// The description of module_description.h as indented tables, one section per gauge.
void print_description(const nlohmann::json& description, std::ostream& out);

}  // namespace inspect
