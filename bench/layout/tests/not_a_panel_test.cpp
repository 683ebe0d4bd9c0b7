// Files that are no panel.cfg at all: each is one clear error naming the file (and the line
// where it shows), never a panel of nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bench/layout/panel_config.h"

namespace layout {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The text is a std::string because some cases hold NUL bytes, which a plain C string would end
// at.
struct NotAPanel {
  const char* name;
  std::string text;
  const char* message;  // the whole "file:line: problem" start
};

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const NotAPanel& c, std::ostream* out) { *out << c.name; }

class NotAPanelTest : public testing::TestWithParam<NotAPanel> {};

TEST_P(NotAPanelTest, IsRefusedWithOneErrorNamingFileAndLine) {
  const NotAPanel& c = GetParam();
  try {
    const PanelConfig config = parse_panel_config(c.text, "x/panel.cfg");
    // Reached only if parsing did not throw; the window count shows what was made of the text.
    FAIL() << "read as a panel with " << config.windows.size() << " windows";
  } catch (const std::runtime_error& error) {
    // rfind from position 0 matches only at the start, so a case may give just the beginning of
    // the message.
    EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refused, NotAPanelTest,
    testing::Values(NotAPanel{"empty", "", "x/panel.cfg:1: empty: no section and no key"},
                    NotAPanel{"blank_lines_and_comments",
                              "\r\n  \t\n// only a comment\n; and another", "x/panel.cfg:1: empty"},
                    NotAPanel{"no_section", "size_mm=10,10\ngauge00=corvane!adi1, 1, 2\n",
                              "x/panel.cfg:1: no [section] line: not a panel.cfg"},
                    NotAPanel{"binary", "MZ\x90\0\x03\0\0\0[Window00]"s,
                              "x/panel.cfg:1: a NUL byte: a binary file, not a panel.cfg"},
                    NotAPanel{"nul_further_down", "[Window00]\nsize_mm=1,1\nfile=a\0b\n"s,
                              "x/panel.cfg:3: a NUL byte"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither problem belongs to a line, so the whole message is path and problem, with no line
// number.
TEST(NotAPanel, ADirectoryOrAMissingFileIsNamed) {
  const fs::path folder = fs::path(testing::TempDir()) / "panel_folder.cfg";
  fs::create_directories(folder);
  const struct {
    std::string path;
    const char* problem;
  } cases[] = {{folder.string(), ": not a file, so not a panel.cfg"},
               {(folder / "none.cfg").string(), ": no such file"}};
  for (const auto& c : cases) {
    try {
      read_panel_config(c.path);
      // Unlike FAIL, this does not return, so the second path is still tried.
      ADD_FAILURE() << "read " << c.path;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.path + c.problem);
    }
  }
}

TEST(NotAPanel, AFileFromDiskIsReadWithItsName) {
  const fs::path file = fs::path(testing::TempDir()) / "disk_panel.cfg";
  // Binary mode keeps the \r\n as written on every platform, and the temporary stream closes the
  // file at the end of the statement, before it is read. The last line has an x but no y and no
  // newline after it.
  std::ofstream(file, std::ios::binary) << "[Window00]\r\nsize_mm=4,3\r\ngauge00=a!b, 1";
  const PanelConfig config = read_panel_config(file.string());
  EXPECT_EQ(config.file, file.string());
  ASSERT_EQ(config.warnings.size(), 1u);
  EXPECT_EQ(located(config, config.warnings[0]),
            file.string() +
                ":3: gauge00: no position: "
                "expected module!gauge, x, y[, width[, height]]");
}

}  // namespace
}  // namespace layout
