// JSON with the line of every value, so a scenario's problems can be reported at the line
// where they stand. Values are addressed by JSON pointer ("/keyframes/2/tokens/heading").
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

struct LocatedJson {
  nlohmann::json value;
  std::map<std::string, int> lines;  // JSON pointer -> line (1-based) where the value stands

  // Line of the value, or of its nearest enclosing value when it does not exist.
  int line_of(const std::string& pointer) const;
};

// Throws std::runtime_error "file:line: problem" for a syntax error or a key given twice.
LocatedJson parse_located_json(std::string_view text, const std::string& file);

// "/a/b" + "c" -> "/a/b/c", escaping as JSON pointers do.
std::string pointer_child(const std::string& pointer, const std::string& key);
std::string pointer_child(const std::string& pointer, size_t index);
