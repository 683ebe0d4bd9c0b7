// JSON with the line of every value, so a scenario's problems can be reported at the line
// where they stand. Values are addressed by JSON pointer ("/keyframes/2/tokens/heading").
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// Arrays and objects inside one another; a scenario needs four. The bound keeps a damaged
// file of brackets from costing memory and stack by the square of its length.
constexpr size_t kMaxJsonNesting = 100;

// Where a value stands, and its members (in file order) or elements below it. Each key is
// kept once, so the lines cost memory in proportion to the file.
struct ValueLines {
  int line = 1;
  bool object = false;
  std::string key;  // in the enclosing object; empty otherwise
  std::vector<ValueLines> children;
};

struct LocatedJson {
  nlohmann::json value;
  ValueLines lines;

  // Line of the value, or of its nearest enclosing value when it does not exist.
  int line_of(const std::string& pointer) const;
};

// Throws std::runtime_error "file:line: problem" for a syntax error, a key given twice or
// nesting deeper than kMaxJsonNesting.
LocatedJson parse_located_json(std::string_view text, const std::string& file);

// ASCII's control characters: the C0 set below the space, and DEL.
constexpr bool is_control_character(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The text with its control characters written as JSON escapes ("\u001b"), so that a message
// quoting a key shows it whole and prints nothing to the terminal.
std::string printable(std::string_view text);

// "/a/b" + "c" -> "/a/b/c", escaping as JSON pointers do.
std::string pointer_child(const std::string& pointer, const std::string& key);
std::string pointer_child(const std::string& pointer, size_t index);

}  // namespace scenario
