// docs/flightgear.md repeats the field list, the mapping table, the link's figures and the
// protocol's tag, which docs/host.md and docs/fuzzing.md name too; these tests hold each to the
// code, and a failure prints the row or the words as the code would have them. The replays'
// figures are held by the replay test, which counts them.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "bench/flightgear/fg_conversions.h"
#include "bench/flightgear/fg_feed.h"
#include "bench/flightgear/fg_fields.h"
#include "bench/flightgear/fg_link.h"
#include "bench/flightgear/fg_mapping.h"
#include "bench/flightgear/fg_packet.h"
#include "bench/tests/support/markdown_table.h"
#include "bench/tests/support/text_file.h"

namespace flightgear {
namespace {

const std::string kDoc = CORVANE_SOURCE_DIR "/docs/flightgear.md";

std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    parts.push_back(part.substr(part.find_first_not_of(' ')));
  }
  return parts;
}

// "**fallback**: ..." in the docs is "fallback: ..." in the code.
std::string without_bold(std::string text) {
  for (size_t at; (at = text.find("**")) != std::string::npos;) text.erase(at, 2);
  return text;
}

std::string target_of(const MappingRow& row) {
  if (row.target.kind == scenario::SimKey::Kind::kNamed) return "\"" + row.target.name + "\"";
  return "token " + std::to_string(row.target.token);
}

// The field table groups neighbouring fields in a row; a property after the first of a row
// may be written from its last common part with the first ("to-flag" for
// "/instrumentation/nav[0]/to-flag").
TEST(FgDocs, TheFieldTableListsEveryFieldInOrderWithItsProperty) {
  const std::vector<MarkdownRow> rows = markdown_table(kDoc, "## The protocols");
  size_t next = 0;
  for (const MarkdownRow& row : rows) {
    ASSERT_EQ(row.cells.size(), 2u) << kDoc << ":" << row.line;
    const std::vector<std::string> names = split_list(row.cells[0]);
    const std::vector<std::string> properties = split_list(row.cells[1]);
    ASSERT_EQ(names.size(), properties.size()) << kDoc << ":" << row.line;
    for (size_t i = 0; i < names.size(); ++i, ++next) {
      SCOPED_TRACE(testing::Message() << kDoc << ":" << row.line);
      ASSERT_LT(next, kFgFieldCount) << "the table lists more fields than fg_fields.cpp";
      const FgFieldInfo& field = fg_fields()[next];
      EXPECT_EQ(names[i], field.name) << "field " << next + 1;
      // The cell may add the unit in brackets: "(standard-rate turns)".
      const std::string property = properties[i].substr(0, properties[i].find(" ("));
      const std::string full = field.property;
      const bool same =
          i == 0 ? property == full
                 : full.size() >= property.size() && full.compare(full.size() - property.size(),
                                                                  std::string::npos, property) == 0;
      EXPECT_TRUE(same) << field.name << " carries " << full << ", the table says " << property;
    }
  }
  EXPECT_EQ(next, kFgFieldCount) << "the table lists fewer fields than fg_fields.cpp";

  const std::string text = file_text(kDoc);
  EXPECT_NE(text.find(std::string("`") + kFgProtocolTag + "`, then " +
                      std::to_string(kFgFieldCount) + " numbers"),
            std::string::npos)
      << kDoc << " should say: the protocol's name and version `" << kFgProtocolTag << "`, then "
      << kFgFieldCount << " numbers";
}

TEST(FgDocs, TheMappingTableIsTheMappingOfTheCode) {
  const std::vector<MarkdownRow> rows = markdown_table(kDoc, "## The mapping");
  const std::vector<MappingRow>& mapping = fg_mapping();
  for (size_t i = 0; i < std::max(rows.size(), mapping.size()); ++i) {
    if (i >= rows.size()) {
      ADD_FAILURE() << kDoc << " lacks the row of " << target_of(mapping[i]) << ": | "
                    << target_of(mapping[i]) << " | " << mapping[i].sources << " | "
                    << mapping[i].conversion << " |";
      continue;
    }
    const MarkdownRow& row = rows[i];
    SCOPED_TRACE(testing::Message() << kDoc << ":" << row.line);
    ASSERT_EQ(row.cells.size(), 3u);
    if (i >= mapping.size()) {
      ADD_FAILURE() << "a row for " << row.cells[0] << ", which fg_mapping.cpp does not feed";
      continue;
    }
    const MappingRow& code = mapping[i];
    // A token's row goes on with its name in words: "token 84 heading".
    const std::string target = target_of(code);
    const bool same_target = row.cells[0] == target || row.cells[0].rfind(target + " ", 0) == 0;
    EXPECT_TRUE(same_target && row.cells[1] == code.sources &&
                without_bold(row.cells[2]) == code.conversion)
        << "the row reads\n  | " << row.cells[0] << " | " << row.cells[1] << " | " << row.cells[2]
        << " |\nand fg_mapping.cpp has\n  | " << target << " | " << code.sources << " | "
        << code.conversion << " |";
  }
}

// The link's fault table quotes the reader's count message.
TEST(FgDocs, TheFieldCountInTheFaultTableIsTheReaders) {
  FgPacket packet;
  std::string short_line = format_fg_packet(packet);
  short_line.erase(short_line.rfind(','));
  const PacketReading reading = read_fg_packet(short_line + "\n");
  ASSERT_EQ(reading.fault, PacketFault::kTooFewFields);
  EXPECT_NE(file_text(kDoc).find("`" + reading.problem + "`"), std::string::npos)
      << kDoc << "'s fault table should quote `" << reading.problem << "`";
}

// The words that give a figure of the code, each with the figure as the code has it.
TEST(FgDocs, TheLinksAndKnobsFiguresAreTheCodes) {
  const struct {
    const char* words;  // %g: the figure
    double figure;
  } phrases[] = {
      {"a datagram of 0 or more than %g bytes", double(kFgMaxDatagram)},
      {"a jump back of more than %g s", kRestartSeconds},
      {"With no good packet for %g s the link is lost", kLostAfterSeconds},
      {"(within %g degree: that time is the round trip)", kAgreementDegrees},
      {"at most %g s; while", kPilotHoldSeconds},
      {"sent again every %g s", kResendSeconds},
      {"an answer that comes later, up to %g s", kAnswerWaitSeconds},
      {"(`sun_angle` from %g rad)", kNightSunAngleRad},
  };
  // Words wrapped at any space read the same.
  const auto unwrapped = [](std::string text) {
    for (char& c : text) c = c == '\n' ? ' ' : c;
    return text;
  };
  const std::string text = unwrapped(file_text(kDoc));
  for (const auto& phrase : phrases) {
    char words[160];
    std::snprintf(words, sizeof words, phrase.words, phrase.figure);
    EXPECT_NE(text.find(unwrapped(words)), std::string::npos)
        << kDoc << " should say \"" << unwrapped(words) << "\"";
  }
}

// The tokens the doc says the mapping leaves at the bench's start values are fed by no row.
TEST(FgDocs, TheTokensLeftAloneAreFedByNoRow) {
  const std::string text = file_text(kDoc);
  const size_t start = text.find("Tokens the table does not feed");
  const size_t end = text.find("Before the first packet", start);
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos)
      << kDoc << " no longer lists the tokens the table does not feed";
  std::set<int> fed;
  for (const MappingRow& row : fg_mapping()) {
    if (row.target.kind == scenario::SimKey::Kind::kToken) fed.insert(row.target.token);
  }
  const std::string sentence = text.substr(start, end - start);
  const std::regex token(R"(\b[1-9][0-9]+\b)");
  int named = 0;
  for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), token);
       it != std::sregex_iterator(); ++it, ++named) {
    EXPECT_FALSE(fed.count(std::stoi(it->str())))
        << kDoc << " says token " << it->str() << " is not fed, and fg_mapping.cpp feeds it";
  }
  EXPECT_GT(named, 0) << sentence;
}

// A doc names this bench's tag, or a later one as an example of a newer layout; a tag older
// than the protocol's is one that moved on without it.
TEST(FgDocs, EveryTagTheDocsNameIsTheProtocolsOrALaterOne) {
  const std::string tag = kFgProtocolTag;
  const size_t digits = tag.find_last_not_of("0123456789") + 1;
  const int version = std::stoi(tag.substr(digits));
  const std::regex named(tag.substr(0, digits) + "([0-9]+)");
  for (const char* doc : {"docs/flightgear.md", "docs/host.md", "docs/fuzzing.md", "README.md"}) {
    std::istringstream lines(file_text(std::string(CORVANE_SOURCE_DIR "/") + doc));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), named);
           it != std::sregex_iterator(); ++it) {
        EXPECT_GE(std::stoi((*it)[1]), version)
            << doc << ":" << number << " names " << it->str() << ", older than the protocol's "
            << tag << ": write its packets and messages with " << tag;
      }
    }
  }
}

}  // namespace
}  // namespace flightgear
