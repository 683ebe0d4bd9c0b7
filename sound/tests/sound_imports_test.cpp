// The shipped corvane.gau imports exactly the system calls the sound player makes, no more:
// every other routine the module needs it carries itself.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/text_pattern.h"

namespace {

using Imports = std::map<std::string, std::set<std::string>>;  // DLL (lower case) -> names

Imports imports_of_shipped_module() {
  const CommandResult objdump = run_command({CORVANE_OBJDUMP, "-p", CORVANE_GAU_PATH});
  // A fatal ASSERT cannot be used in a function that returns a value, so after a failed run
  // parsing goes on with whatever was printed.
  EXPECT_EQ(objdump.status, 0) << objdump.errors;
  const std::string& text = objdump.output;

  Imports imports;
  const TextPattern dll(R"(DLL Name:\s*(\S+))");
  // Takes the third column: a row with "80a4", "12" and "CloseHandle" yields "CloseHandle"; the
  // column headings do not match.
  const TextPattern member(R"(^\s+[0-9a-f]+\s+\d+\s+(\S+)\s*$)");
  std::istringstream lines(text);
  std::string line, current;
  while (std::getline(lines, line)) {
    // Rows past this heading describe exports and must not be counted as imports.
    if (line.find("Export Tables") != std::string::npos) break;
    std::optional<MatchGroups> m;
    if ((m = dll.search(line))) {
      current = (*m)[1];
      for (char& c : current) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Enters the DLL even if no member row follows, so an unexpected one still breaks the
      // comparison.
      imports[current];
    } else if (!current.empty() && (m = member.search(line))) {
      imports[current].insert((*m)[1]);
    }
  }
  return imports;
}

TEST(ShippedModuleImports, AreExactlyTheSoundPlayersSystemCalls) {
  // Compared whole, so a missing name fails as well as an extra one; order does not matter. Keys
  // must be lower case.
  const Imports expected = {
      {"kernel32.dll",
       {"FindResourceA", "LoadResource", "LockResource", "SizeofResource", "CreateFileA",
        "GetFileSize", "CreateFileMappingA", "MapViewOfFile", "UnmapViewOfFile", "CloseHandle"}},
      {"user32.dll", {"GetActiveWindow"}},
      {"dsound.dll", {"DirectSoundCreate"}},
  };
  EXPECT_EQ(imports_of_shipped_module(), expected) << "read from " << CORVANE_GAU_PATH;
}

}  // namespace
