// The compiler's warnings kept beside each object (cmake/keep_warnings.sh) and the list that
// stops the contributor's commands on them (scripts/list_warnings.sh), on a tree of one object
// built by ninja as every tree's objects are: a warning stops the list until the object
// compiles cleanly, however often the tree is built in between, and an object its tree no
// longer builds does not count.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

const std::string kWarned = "int part() { int unused = 0; return 1; }\n";
const std::string kClean = "int part() { return 1; }\n";

// A ninja tree in a folder of its own, a space in its name, compiling part.cpp through the
// launcher; the launcher's path goes through the environment, so no character of the
// checkout's path needs quoting.
class OneObjectTree {
 public:
  OneObjectTree() {
    std::string pattern = (fs::temp_directory_path() / "corvane warnings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder");
    folder_ = pattern;
    builds_part(true);
  }
  ~OneObjectTree() { fs::remove_all(folder_); }
  OneObjectTree(const OneObjectTree&) = delete;
  OneObjectTree& operator=(const OneObjectTree&) = delete;

  // The tree's manifest, with or without the object.
  void builds_part(bool part) const {
    std::ofstream(folder_ / "build.ninja")
        << "rule cxx\n"
           "  command = \"$$LAUNCHER\" \"$$CXX\" -Wall -c $in -o $out\n"
        << (part ? "build part.o: cxx part.cpp\n" : "");
  }
  void write_source(const std::string& text) const { std::ofstream(folder_ / "part.cpp") << text; }

  CommandResult build() const {
    return run_command({CORVANE_NINJA, "-C", folder_.string()},
                       {.environment = {"LAUNCHER=" CORVANE_WARNING_LAUNCHER, "CXX=" CORVANE_CXX}});
  }
  CommandResult list() const { return run_command({CORVANE_LIST_WARNINGS, folder_.string()}); }

 private:
  fs::path folder_;
};

TEST(KeptWarnings, AWarningStopsTheListUntilTheObjectCompilesCleanly) {
  OneObjectTree tree;
  const struct {
    const char* step;
    const std::string* source;  // written before the build; none: the tree is built again
    bool part_built;
    bool listed;  // the list fails, naming the warning
  } steps[] = {
      {"a warning", &kWarned, true, true},
      {"built again unchanged", nullptr, true, true},
      {"the warning fixed", &kClean, true, false},
      {"a warning again", &kWarned, true, true},
      {"the object no longer built", nullptr, false, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    if (step.source) tree.write_source(*step.source);
    tree.builds_part(step.part_built);
    const CommandResult built = tree.build();
    ASSERT_EQ(built.status, 0) << built.output << built.errors;
    const CommandResult listed = tree.list();
    EXPECT_EQ(listed.status, step.listed ? 1 : 0) << listed.errors;
    EXPECT_EQ(listed.errors.find("-Wunused-variable") != std::string::npos, step.listed)
        << listed.errors;
  }
}

}  // namespace
