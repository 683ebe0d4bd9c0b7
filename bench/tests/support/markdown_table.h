// Reading a table of the project's Markdown docs back, so that a test can hold a table that
// repeats the code to the code.
#pragma once

#include <string>
#include <vector>

struct MarkdownRow {
  std::vector<std::string> cells;  // trimmed; "\|" read as "|"
  int line;                        // in the file
};

// The body rows of the first table after the heading line `heading` ("## The mapping"), or
// after its `nth` table when a section has several. Throws std::runtime_error naming the
// file and what is missing.
std::vector<MarkdownRow> markdown_table(const std::string& file, const std::string& heading,
                                        int nth = 0);
