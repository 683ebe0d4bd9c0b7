/*
 * Compiles the expression once, in the constructor; the three query methods run it and pass each
 * hit through groups_of.
 */
#include "text_pattern.h"

#include <regex>

namespace {

MatchGroups groups_of(const std::smatch& m) {
  MatchGroups groups;
  // An smatch only points into the searched text, so str() copies each group and the result can
  // outlive that text.
  for (const std::ssub_match& group : m) groups.push_back(group.str());
  return groups;
}

}  // namespace

struct TextPattern::Compiled {
  std::regex regex;
};

TextPattern::TextPattern(const std::string& ecmascript)
    : compiled_(std::make_unique<Compiled>(Compiled{std::regex(ecmascript)})) {}

// Defined here because unique_ptr can delete Compiled only where the type is complete.
TextPattern::~TextPattern() = default;

std::optional<MatchGroups> TextPattern::search(const std::string& text) const {
  std::smatch m;
  if (!std::regex_search(text, m, compiled_->regex)) return std::nullopt;
  return groups_of(m);
}

std::optional<MatchGroups> TextPattern::match(const std::string& text) const {
  std::smatch m;
  if (!std::regex_match(text, m, compiled_->regex)) return std::nullopt;
  return groups_of(m);
}

std::vector<MatchGroups> TextPattern::every(const std::string& text) const {
  std::vector<MatchGroups> found;
  // For \d+ on "a12b3" this yields {"12"}, then {"3"}; without a hit the list stays empty.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), compiled_->regex);
       it != std::sregex_iterator(); ++it) {
    found.push_back(groups_of(*it));
  }
  return found;
}
