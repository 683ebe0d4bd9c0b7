// docs/scenarios.md and docs/host.md list the token aliases, the angle tokens and the named
// variables that bench/scenario/sim_keys.cpp holds; these tests hold the docs to the code.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "bench/scenario/sim_keys.h"
#include "bench/tests/support/markdown_table.h"
#include "bench/tests/support/text_file.h"
#include "tests/support/text_pattern.h"

namespace scenario {
namespace {

const std::string kScenariosDoc = CORVANE_SOURCE_DIR "/docs/scenarios.md";
const std::string kHostDoc = CORVANE_SOURCE_DIR "/docs/host.md";

using AliasTable = std::map<std::string, uint32_t>;

AliasTable code_aliases() {
  AliasTable aliases;
  for (const TokenAlias& a : token_aliases()) aliases[a.alias] = a.token;
  return aliases;
}

// Every `word` and every number of a cell, in order.
std::vector<std::string> all_of(const std::string& text, const TextPattern& pattern) {
  std::vector<std::string> found;
  for (const MatchGroups& m : pattern.every(text)) found.push_back(m[1]);
  return found;
}
const TextPattern kQuoted("`([^`]+)`");
const TextPattern kNumber("([0-9]+)");

// Pairs of alias and token columns; a cell may list several ("`lamp_a`, `lamp_b`" with
// "614, 615").
AliasTable doc_aliases(const std::vector<MarkdownRow>& rows, size_t pairs,
                       const std::string& file) {
  AliasTable aliases;
  for (const MarkdownRow& row : rows) {
    for (size_t p = 0; p < pairs && 2 * p + 1 < row.cells.size(); ++p) {
      const std::vector<std::string> names = all_of(row.cells[2 * p], kQuoted);
      const std::vector<std::string> tokens = all_of(row.cells[2 * p + 1], kNumber);
      EXPECT_EQ(names.size(), tokens.size()) << file << ":" << row.line;
      for (size_t i = 0; i < std::min(names.size(), tokens.size()); ++i) {
        EXPECT_TRUE(aliases.emplace(names[i], std::stoul(tokens[i])).second)
            << file << ":" << row.line << ": " << names[i] << " twice";
      }
    }
  }
  return aliases;
}

// What a table of the docs has that the code has not, and the other way round.
std::string differences(const AliasTable& doc, const AliasTable& code) {
  std::string text;
  for (const auto& [alias, token] : code) {
    const auto in_doc = doc.find(alias);
    if (in_doc == doc.end()) {
      text += "\n  missing: " + alias + " " + std::to_string(token);
    } else if (in_doc->second != token) {
      text += "\n  " + alias + " is token " + std::to_string(token) + ", the docs say " +
              std::to_string(in_doc->second);
    }
  }
  for (const auto& [alias, token] : doc) {
    if (!code.count(alias)) text += "\n  not an alias of sim_keys.cpp: " + alias;
  }
  return text;
}

TEST(ScenarioDocs, TheAliasTablesAreTheAliasesOfTheCode) {
  const AliasTable code = code_aliases();
  const struct {
    std::string file, heading;
    size_t pairs;  // alias and token column pairs side by side
  } tables[] = {{kScenariosDoc, "### Token aliases", 2},
                {kHostDoc, "## What the tokens mean on the bench", 1}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.file);
    const AliasTable doc = doc_aliases(markdown_table(t.file, t.heading), t.pairs, t.file);
    EXPECT_TRUE(doc == code) << t.file << " differs from bench/scenario/sim_keys.cpp:"
                             << differences(doc, code);
  }
}

TEST(ScenarioDocs, TheAngleTokensAndNamedVariablesAreTheCodes) {
  const std::string text = file_text(kScenariosDoc);
  // "- Angle tokens - `heading` (84), `course` (45), ... - go the short way round"
  const size_t start = text.find("- Angle tokens - ");
  ASSERT_NE(start, std::string::npos) << kScenariosDoc << " lists no angle tokens";
  const std::string list = text.substr(start, text.find(" - go ", start) - start);
  std::set<std::string> doc, code;
  for (const std::string& alias : all_of(list, kQuoted)) doc.insert(alias);
  for (const TokenAlias& a : token_aliases()) {
    if (a.angle) code.insert(a.alias);
  }
  EXPECT_EQ(doc, code) << list;

  const size_t named = text.find("Names are exactly ");
  ASSERT_NE(named, std::string::npos);
  const std::string names = text.substr(named, text.find('|', named) - named);
  for (const NamedVariableInfo& info : named_variable_infos()) {
    EXPECT_NE(names.find(std::string("\"") + info.name + "\""), std::string::npos)
        << kScenariosDoc << " does not name \"" << info.name << "\" among the named variables";
  }
}

}  // namespace
}  // namespace scenario
