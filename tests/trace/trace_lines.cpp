/*
 * Formats the values of a trace, joins its lines into text, splits such text again and finds where
 * two traces part. text() and split_lines() undo each other as long as no line contains a newline,
 * so a trace read from a file can be compared with one still in memory. first_difference compares
 * line by line and takes the context from the expected trace, where leading spaces alone tell
 * which line encloses which.
 */
#include "trace_lines.h"

#include <charconv>
#include <cmath>

std::string TraceLines::text() const {
  std::string out;
  for (const std::string& line : lines_) {
    out += line;
    out += '\n';
  }
  return out;
}

std::string dec(int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string hex(uint32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  return "0x" + std::string(buffer, result.ptr);
}

std::string num(double value) {
  // The sign of a NaN is kept: it shows which operation made it.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

const char* yes_no(bool value) { return value ? "yes" : "no"; }

namespace {

size_t indentation(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

// Walks upwards and lowers the depth at each line it takes, so a line indented by 4 collects the
// nearest one at 2 and then the nearest at 0. An index past the end has no line to start from and
// gives no context.
std::vector<std::string> enclosing_lines(const std::vector<std::string>& lines, size_t index) {
  std::vector<std::string> context;
  size_t depth = index < lines.size() ? indentation(lines[index]) : 0;
  for (size_t i = index; i-- > 0 && depth > 0;) {
    if (indentation(lines[i]) < depth) {
      context.insert(context.begin(), lines[i]);
      depth = indentation(lines[i]);
    }
  }
  return context;
}

}  // namespace

bool first_difference(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual, TraceDifference& difference) {
  const size_t common = expected.size() < actual.size() ? expected.size() : actual.size();
  for (size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      difference = {i + 1, expected[i], actual[i], enclosing_lines(expected, i)};
      return true;
    }
  }
  // One trace is the start of the other here; the shorter one is shown as ended.
  if (expected.size() == actual.size()) return false;
  const char* kEnded = "<end of trace>";
  difference = {common + 1, common < expected.size() ? expected[common] : kEnded,
                common < actual.size() ? actual[common] : kEnded,
                enclosing_lines(expected, common)};
  return true;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Skips the newline, so one at the very end starts no further line: "a\n" is one line.
    start = end + 1;
  }
  return lines;
}
