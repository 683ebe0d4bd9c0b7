// A regular expression (ECMAScript, as std::regex reads it) for the tests that read a tool's
// output or a document line by line. std::regex is compiled in text_pattern.cpp alone: in
// every file that used it, it cost two to four seconds of compiling.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One match: [0] the whole of it, then each group in order ("" for a group that took no part).
using MatchGroups = std::vector<std::string>;

class TextPattern {
 public:
  explicit TextPattern(const std::string& ecmascript);  // throws std::regex_error
  ~TextPattern();
  TextPattern(const TextPattern&) = delete;
  TextPattern& operator=(const TextPattern&) = delete;

  // The first match anywhere in `text`.
  std::optional<MatchGroups> search(const std::string& text) const;
  // The whole of `text` as one match.
  std::optional<MatchGroups> match(const std::string& text) const;
  // Every match in `text`, in order, none overlapping.
  std::vector<MatchGroups> every(const std::string& text) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};
