// docs/flightgear.md repeats the field list and the mapping table; these tests hold each of
// its tables to the code, and a failure prints the row as the code would have it.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/flightgear/fg_fields.h"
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

}  // namespace
}  // namespace flightgear
