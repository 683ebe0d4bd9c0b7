// A trace as lines of text, and the formatting every line uses. Numbers are written by
// std::to_chars, which the C++ library implements itself, so the Windows host and the Linux
// suite format the same value into the same characters whatever their C runtime.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TraceLines {
 public:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& lines() const { return lines_; }
  // All lines, each ended by "\n" (no "\r": the Windows host writes the file in binary).
  std::string text() const;

 private:
  std::vector<std::string> lines_;
};

std::string dec(int64_t value);
std::string hex(uint32_t value);  // "0x1a00"
// Shortest text that reads back as the same double ("12.5", "-0", "nan", "1e+300").
std::string num(double value);
const char* yes_no(bool value);

// Where two traces first differ, as the lines to show.
struct TraceDifference {
  size_t line_number;  // counted from 1
  std::string expected;
  std::string actual;
  // The lines that enclose it, outermost first: each nearest earlier line indented less
  // ("frame 9: ...", "  coord1 service 6 ...").
  std::vector<std::string> context;
};
// False when the traces are the same.
bool first_difference(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual, TraceDifference& difference);
std::vector<std::string> split_lines(const std::string& text);
