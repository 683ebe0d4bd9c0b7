// The trace comparison itself: a fault here would let two different traces pass.
#include <gtest/gtest.h>

#include <limits>

#include "trace_lines.h"

namespace {

// A pair of traces and the answer wanted for it. The difference is checked only when differ is
// true, so equal pairs leave it empty.
struct DifferenceCase {
  const char* name;
  std::vector<std::string> expected;
  std::vector<std::string> actual;
  bool differ;
  TraceDifference difference;
};

// When the actual trace ends early, the expected one still has a line at that place, and its
// enclosing lines are reported. When the actual trace runs on, the expected one has no such line,
// so the context is empty.
TEST(TraceComparison, FindsTheFirstDifferingLineWithTheLinesThatEncloseIt) {
  const std::vector<std::string> frame = {"frame 1: a", "  adi1 service 6", "    R.0 value 1",
                                          "    R.1 value 2", "  adi2 service 6"};
  // clang-format off
  const DifferenceCase cases[] = {
      {"same", frame, frame, false, {}},
      {"both empty", {}, {}, false, {}},
      {"value", frame, {"frame 1: a", "  adi1 service 6", "    R.0 value 1", "    R.1 value 3"},
       true, {4, "    R.1 value 2", "    R.1 value 3", {"frame 1: a", "  adi1 service 6"}}},
      {"first line", {"a"}, {"b"}, true, {1, "a", "b", {}}},
      {"actual ends early", frame, {"frame 1: a"}, true,
       {2, "  adi1 service 6", "<end of trace>", {"frame 1: a"}}},
      {"actual runs on", {"frame 1: a"}, frame, true,
       {2, "<end of trace>", "  adi1 service 6", {}}},
      {"only indentation", {"x", "  y"}, {"x", " y"}, true, {2, "  y", " y", {"x"}}},
  };
  // clang-format on
  for (const DifferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TraceDifference found{};
    // A wrong answer here ends the whole test, since the fields compared below would mean nothing;
    // the cases after it are then not run.
    ASSERT_EQ(first_difference(c.expected, c.actual, found), c.differ);
    if (!c.differ) continue;
    EXPECT_EQ(found.line_number, c.difference.line_number);
    EXPECT_EQ(found.expected, c.difference.expected);
    EXPECT_EQ(found.actual, c.difference.actual);
    EXPECT_EQ(found.context, c.difference.context);
  }
}

// The empty middle line must survive the round trip, and the last newline must not add a fourth
// line. Text without a final newline still yields its last line.
TEST(TraceComparison, SplitsTextIntoLinesAndBack) {
  TraceLines lines;
  lines.add("one");
  lines.add("");
  lines.add("three");
  EXPECT_EQ(lines.text(), "one\n\nthree\n");
  EXPECT_EQ(split_lines(lines.text()), lines.lines());
  EXPECT_EQ(split_lines("no end"), std::vector<std::string>{"no end"});
  EXPECT_TRUE(split_lines("").empty());
}

TEST(TraceFormat, NumbersReadBackExactlyAndNameTheirSpecialValues) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {12.5, "12.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-900.5, "-900.5"},
      {3.0e9, "3e+09"},
      {1e300, "1e+300"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(num(c.value), c.text);
  EXPECT_EQ(hex(0x1a00), "0x1a00");
  EXPECT_EQ(hex(0), "0x0");
  EXPECT_EQ(hex(0x80070057u), "0x80070057");
  EXPECT_EQ(dec(-2147483648LL), "-2147483648");
}

}  // namespace
