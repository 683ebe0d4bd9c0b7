/*
 * Finds one table in a Markdown file by its section's heading and its place in that section, and
 * returns the body rows with their line numbers. A single pass over the lines tracks whether it is
 * in the section, whether it is in a table, and how many tables have ended.
 */
#include "markdown_table.h"

#include <sstream>
#include <stdexcept>

#include "text_file.h"

namespace {

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// "| a | b\|c |" -> {"a", "b|c"}
std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  // Starts after the leading bar; text after the last bar is dropped.
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      cells.push_back(trimmed(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

bool is_table_line(const std::string& line) { return !line.empty() && line[0] == '|'; }

}  // namespace

std::vector<MarkdownRow> markdown_table(const std::string& file, const std::string& heading,
                                        int nth) {
  std::istringstream in(file_text(file));
  std::string line;
  int number = 0;
  bool in_section = false;
  int tables_seen = 0;
  bool in_table = false;
  std::vector<MarkdownRow> rows;
  int table_line = 0;  // lines into the current table: the first two are head and rule
  while (std::getline(in, line)) {
    ++number;
    if (!in_section) {
      in_section = line == heading;
      continue;
    }
    if (is_table_line(line)) {
      if (!in_table) in_table = true, table_line = 0;
      // `nth` counts from 0. A table is counted only when it ends, so inside one tables_seen is
      // its own index.
      if (tables_seen == nth && table_line++ >= 2) rows.push_back({cells_of(line), number});
      continue;
    }
    if (in_table) {
      in_table = false;
      if (tables_seen++ == nth) return rows;
    }
    // A subheading of any depth also ends the section.
    if (line.rfind("#", 0) == 0) break;  // the next heading: the section has no such table
  }
  // A table running to the end of the file has no following line to close it.
  if (in_table && tables_seen == nth) return rows;
  throw std::runtime_error(file + ": no table " + std::to_string(nth + 1) + " under \"" + heading +
                           "\"");
}
