// A file's kind from its name in any case, and the error for a file named where another kind
// belongs.
#include "bench/cli/file_words.h"

#include <gtest/gtest.h>

#include "bench/cli/command_line.h"

namespace cli {
namespace {

using files::FileKind;

TEST(FileKind, TheExtensionInAnyCaseTellsTheKind) {
  // `elf` is checked apart from the kind: .gau, .dll and .so all give kModule, but only the .so
  // names count as ELF builds. In "corvane.gau.SO" the last extension decides.
  const struct {
    const char* path;
    FileKind kind;
    bool elf;
  } cases[] = {
      {"build/corvane.gau", FileKind::kModule, false},
      {"CORVANE.GAU", FileKind::kModule, false},
      {"Gauges/Corvane.Dll", FileKind::kModule, false},
      {"build/linux/module/linux/libcorvane.so", FileKind::kModule, true},
      {"my gauges/corvane.gau.SO", FileKind::kModule, true},
      {"Panel.CFG", FileKind::kPanel, false},
      {"My Jet/panel/panel.cfg", FileKind::kPanel, false},
      {"scenarios/Demo.JSON", FileKind::kScenario, false},
      {"approach.REC", FileKind::kRecording, false},
      {"panel.txt", FileKind::kOther, false},
      {"corvane", FileKind::kOther, false},
      {".gau", FileKind::kOther, false},  // a hidden file's name, not an extension
      {"so", FileKind::kOther, false},
      {"a.cfg/", FileKind::kOther, false},  // a folder
  };
  for (const auto& c : cases) {
    // Puts the path into a failure message, as all rows share the two expectations below.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(files::file_kind(c.path), c.kind);
    EXPECT_EQ(files::is_elf_build(c.path), c.elf);
  }
}

// The rows cover each wording of the error: one kind wanted, two wanted and a name of no known
// kind ("neither ... nor"), and two wanted and a name of a third kind ("not a ... or a ...").
TEST(FileWords, AFileOfAnotherKindIsNamedWithWhereItBelongs) {
  const struct {
    std::string file;
    std::initializer_list<FileKind> takes;
    const char* error;  // empty: taken
  } cases[] = {
      {"Demo.JSON", {FileKind::kScenario, FileKind::kOther}, ""},
      {"my_scenario", {FileKind::kScenario, FileKind::kOther}, ""},
      {"panels/panel.cfg",
       {FileKind::kScenario, FileKind::kOther},
       "\"panels/panel.cfg\" is a panel.cfg (.cfg), not a scenario; use --panel panels/panel.cfg"},
      {"CORVANE.GAU",
       {FileKind::kScenario, FileKind::kOther},
       "\"CORVANE.GAU\" is a module (.gau, .dll, .so), not a scenario; use --module CORVANE.GAU"},
      {"fl.rec",
       {FileKind::kScenario},
       "\"fl.rec\" is a FlightGear recording (.rec), not a scenario"},
      {"Panel.CFG", {FileKind::kPanel, FileKind::kModule}, ""},
      {"panel.txt",
       {FileKind::kPanel, FileKind::kModule},
       "\"panel.txt\" is neither a panel.cfg (.cfg) nor a module (.gau, .dll, .so)"},
      {"corvane", {FileKind::kModule}, "\"corvane\" is not a module (.gau, .dll, .so)"},
      {"demo.json",
       {FileKind::kPanel, FileKind::kModule},
       "\"demo.json\" is a scenario (.json), not a panel.cfg or a module"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      // Every row is offered the same two places, so a scenario or a recording finds no hint: the
      // message for "fl.rec" ends without a "use" part.
      const FileKind kind = expect_file(
          c.file, c.takes, {{FileKind::kPanel, "--panel"}, {FileKind::kModule, "--module"}});
      // Reached only when nothing was thrown, so a row that expects an error fails here on its own
      // text. The opposite case, a throw where the file should be taken, fails in the catch
      // against the empty text.
      EXPECT_EQ(std::string(c.error), "") << "taken";
      // The kind comes back even when it was let in as kOther, as for "my_scenario".
      EXPECT_EQ(kind, files::file_kind(c.file));
    } catch (const UsageError& error) { EXPECT_EQ(error.what(), std::string(c.error)); }
  }
}

}  // namespace
}  // namespace cli
