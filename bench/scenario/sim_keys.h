// The simulator values a scenario can set: tokens by number or by alias, and the named
// variables that the panel's other modules publish. Docs: docs/scenarios.md, docs/host.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct SimKey {
  enum class Kind { kToken, kNamed };
  Kind kind;
  uint32_t token = 0;  // kToken
  std::string name;    // kNamed

  bool operator==(const SimKey&) const = default;
  bool operator<(const SimKey& other) const {
    return kind != other.kind ? kind < other.kind
                              : (token != other.token ? token < other.token : name < other.name);
  }
};

struct TokenAlias {
  const char* alias;
  uint32_t token;
  bool angle;           // degrees on a circle: interpolated the short way, kept in [0, 360)
  const char* meaning;  // unit and sign, as the bench uses them
};

// Every alias, in token order.
const std::vector<TokenAlias>& token_aliases();
// The token an alias or a decimal number names; nullopt for anything else.
std::optional<uint32_t> token_from_text(std::string_view text);
bool is_angle_token(uint32_t token);

struct NamedVariableInfo {
  const char* name;
  bool f64;  // "AUTOPILOT_bank"; the others are 32-bit integers
};
const std::vector<NamedVariableInfo>& named_variable_infos();
const NamedVariableInfo* find_named_variable(std::string_view name);  // exact case

}  // namespace scenario
