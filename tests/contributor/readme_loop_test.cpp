// The README's "Changing it" as a new contributor follows it, in this tree: every command of
// its loop is one the Makefile or the tree has, every --gtest_filter it shows picks a test,
// and its table names every test program the tree builds, each where it is built. The README
// writes the plain tree, build/linux/; the sanitizer tree reads it as its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/tests/support/markdown_table.h"
#include "bench/tests/support/text_file.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

const std::string kReadme = CORVANE_SOURCE_DIR "/README.md";
const std::string kSection = "## Changing it";
// How the README names a program of the plain tree.
const std::string kPlainTree = "build/linux/";

// The program the README names as `build/linux/<path>`, in this tree.
fs::path in_this_tree(const std::string& named) {
  return fs::path(CORVANE_BINARY_DIR) / named.substr(kPlainTree.size());
}

struct LoopCommand {
  std::vector<std::string> words;  // the single quotes of a shell word taken off
  int line;                        // in the README
};

// The commands of the section's first code block, without their comments.
std::vector<LoopCommand> loop_commands() {
  std::istringstream lines(file_text(kReadme));
  std::vector<LoopCommand> commands;
  bool in_section = false, in_block = false;
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.rfind("## ", 0) == 0) in_section = line == kSection;
    if (!in_section) continue;
    if (line.rfind("```", 0) == 0) {
      if (in_block) break;
      in_block = true;
      continue;
    }
    if (!in_block) continue;
    const size_t comment = line.find(" #");
    std::istringstream words(line.substr(0, comment));
    LoopCommand command{{}, number};
    for (std::string word; words >> word;) {
      word.erase(std::remove(word.begin(), word.end(), '\''), word.end());
      command.words.push_back(word);
    }
    if (!command.words.empty()) commands.push_back(command);
  }
  return commands;
}

// The test programs this tree builds and discovers the tests of.
std::set<fs::path> test_programs() {
  std::istringstream lines(file_text(CORVANE_TEST_PROGRAM_LIST));
  std::set<fs::path> programs;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) programs.insert(line);
  }
  return programs;
}

bool is_make_target(const std::string& target) {
  std::istringstream makefile(file_text(CORVANE_SOURCE_DIR "/Makefile"));
  for (std::string line; std::getline(makefile, line);) {
    if (line.rfind(target + ":", 0) == 0) return true;
  }
  return false;
}

// How many tests of the program the filter picks.
int tests_picked(const fs::path& program, const std::string& filter) {
  const CommandResult listed =
      run_command({program.string(), "--gtest_list_tests", "--gtest_filter=" + filter});
  EXPECT_EQ(listed.status, 0) << program << ": " << listed.errors;
  std::istringstream lines(listed.output);
  int tests = 0;
  for (std::string line; std::getline(lines, line);) tests += line.rfind("  ", 0) == 0;
  return tests;
}

TEST(ReadmeLoop, EveryCommandIsOneOfTheTreeAndEveryFilterPicksATest) {
  const std::vector<LoopCommand> commands = loop_commands();
  ASSERT_FALSE(commands.empty()) << kReadme << ": no commands in a code block of " << kSection;
  const std::set<fs::path> programs = test_programs();
  for (const LoopCommand& command : commands) {
    const std::string& first = command.words[0];
    SCOPED_TRACE(kReadme + ":" + std::to_string(command.line) + ": " + first);
    if (first == "make") {
      ASSERT_GE(command.words.size(), 2u);
      EXPECT_TRUE(is_make_target(command.words[1]))
          << "make " << command.words[1] << " is no target of the Makefile";
      continue;
    }
    ASSERT_EQ(first.rfind(kPlainTree, 0), 0u) << "neither make nor a program of " << kPlainTree;
    const fs::path program = in_this_tree(first);
    ASSERT_TRUE(programs.count(program)) << program << " is no test program of this tree";
    for (const std::string& word : command.words) {
      const std::string option = "--gtest_filter=";
      if (word.rfind(option, 0) != 0) continue;
      EXPECT_GT(tests_picked(program, word.substr(option.size())), 0)
          << word << " picks no test of " << program;
    }
  }
}

TEST(ReadmeLoop, TheTableNamesEveryTestProgramWhereItIsBuilt) {
  std::set<fs::path> named;
  for (const MarkdownRow& row : markdown_table(kReadme, kSection)) {
    std::string cell = row.cells.at(0);
    cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
    EXPECT_EQ(cell.rfind(kPlainTree, 0), 0u) << kReadme << ":" << row.line << ": " << cell;
    named.insert(in_this_tree(cell));
  }
  const std::set<fs::path> programs = test_programs();
  for (const fs::path& program : programs) {
    EXPECT_TRUE(named.count(program))
        << program << " is a test program of the tree, missing from the table of " << kSection
        << " in " << kReadme << ": add a row `" << kPlainTree
        << program.lexically_relative(CORVANE_BINARY_DIR).string() << "` | what it tests |";
  }
  for (const fs::path& program : named) {
    EXPECT_TRUE(programs.count(program))
        << kReadme << " names " << program << ", which the tree does not build";
  }
}

}  // namespace
