// The page's messages as the server reads them: every verb read into its fields, and a table
// of damaged messages, each refused with an error that names the word at fault and its
// value (the sanitized run checks that none reads out of bounds).
#include "bench/serve/client_message.h"

#include <gtest/gtest.h>

namespace serve {
namespace {

// Rows 0 to 32 exist, so "set 32" below is the last row accepted and "flip 33" the first refused.
constexpr size_t kControls = 33;

// Each read is asserted before std::get takes its message, since dereferencing an empty optional
// is undefined; the reader's error is printed when one fails.
TEST(ClientMessage, ReadsEveryVerb) {
  const auto view = read_client_message("view 2.5", kControls);
  ASSERT_TRUE(view.message) << view.error;
  EXPECT_EQ(std::get<ViewScale>(*view.message).scale, 2.5);

  // 12.25 is exact in binary, so plain equality holds without a tolerance.
  const auto click = read_client_message("click 12.25 640", kControls);
  ASSERT_TRUE(click.message) << click.error;
  EXPECT_EQ(std::get<PanelClick>(*click.message).x, 12.25);
  EXPECT_EQ(std::get<PanelClick>(*click.message).y, 640);

  // Signs and exponents are part of a number here: -1e2 must come back as -100.
  const auto set = read_client_message("set 32 -1e2", kControls);
  ASSERT_TRUE(set.message) << set.error;
  EXPECT_EQ(std::get<SetControl>(*set.message).control, 32u);
  EXPECT_EQ(std::get<SetControl>(*set.message).value, -100.0);

  const auto flip = read_client_message("flip 0", kControls);
  ASSERT_TRUE(flip.message) << flip.error;
  EXPECT_EQ(std::get<FlipControl>(*flip.message).control, 0u);

  const auto window = read_client_message("window VCockpit01", kControls);
  ASSERT_TRUE(window.message) << window.error;
  EXPECT_EQ(std::get<ChooseWindow>(*window.message).section, "VCockpit01");
}

// The text is a std::string because one row holds a zero byte, where a C string would end; the
// label tells which row failed.
struct Damaged {
  const char* label;
  std::string text;
  const char* error;  // the whole message the reader gives
};

// Words are parted by single spaces, so "click 1  2" has an empty third word. Word numbers count
// the verb as word 1, while "takes 2 words" counts only what follows it. An empty word is reported
// before the verb is looked at, as the leading space row shows. A tab parts nothing: it stays in
// the word and is printed as \x09, like other unprintable bytes. The two rows with raw bytes give
// their length explicitly, 10 and 7, the latter to keep the final zero.
TEST(ClientMessage, RefusesDamagedMessagesNamingTheWord) {
  // clang-format off
  const Damaged table[] = {
      {"empty",              "",                     "empty message"},
      {"unknown verb",       "jump 1 2",             "unknown message \"jump\""},
      {"verb in capitals",   "CLICK 1 2",            "unknown message \"CLICK\""},
      {"leading space",      " click 1 2",           "word 1 is empty"},
      {"double space",       "click 1  2",           "word 3 is empty"},
      {"trailing space",     "click 1 2 ",           "word 4 is empty"},
      {"missing word",       "click 1",              "click: takes 2 words, not 1"},
      {"extra word",         "flip 1 2",             "flip: takes 1 word, not 2"},
      {"not a number",       "click 1 abc",          "click: y \"abc\" is not a number"},
      {"number and more",    "click 1x 2",           "click: x \"1x\" is not a number"},
      {"not finite",         "set 1 nan",            "set: value \"nan\" is not a number"},
      {"infinite",           "set 1 inf",            "set: value \"inf\" is not a number"},
      {"beyond double",      "set 1 1e999",          "set: value \"1e999\" is not a number"},
      {"negative click",     "click -1 2",           "click: x \"-1\" is outside 0 to 65535"},
      {"click far out",      "click 1 70000",        "click: y \"70000\" is outside 0 to 65535"},
      {"scale too small",    "view 0.1",             "view: scale \"0.1\" is outside 0.25 to 4"},
      {"scale too large",    "view 4.01",            "view: scale \"4.01\" is outside 0.25 to 4"},
      {"control past table", "flip 33",              "flip: control \"33\" is not below the 33 rows of the table"},
      {"negative control",   "set -1 2",             "set: control \"-1\" is not a row number"},
      {"control overflows",  "flip 99999999999999999999", "flip: control \"99999999999999999999\" is not a row number"},
      {"control fraction",   "flip 1.5",             "flip: control \"1.5\" is not a row number"},
      {"section with space", "window a\tb",          "window: section \"a\\x09b\" holds a character no section name has"},
      {"section bracket",    "window [Window00]",    "window: section \"[Window00]\" holds a character no section name has"},
      {"section too long",   "window " + std::string(65, 'W'),
                             "window: section \"WWWWWWWWWWWWWWWWWWWWWWWW...\" is longer than 64 characters"},
      {"control bytes",      std::string("click \x01\xff 2", 10),
                             "click: x \"\\x01\\xFF\" is not a number"},
      {"zero byte",          std::string("flip 1\0", 7), "flip: control \"1\\x00\" is not a row number"},
  };
  // clang-format on
  for (const Damaged& row : table) {
    const ClientMessageRead read = read_client_message(row.text, kControls);
    // EXPECT rather than ASSERT, so one wrong row does not hide the results of the rows after it.
    EXPECT_FALSE(read.message) << row.label;
    EXPECT_EQ(read.error, row.error) << row.label;
  }
}

}  // namespace
}  // namespace serve
