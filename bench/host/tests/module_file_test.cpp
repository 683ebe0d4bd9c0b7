// The module file a command names: a folder named for what it is, and a load of the ELF
// build that fails leaving no private copy behind.
#include "bench/host/module_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace host {
namespace {

namespace fs = std::filesystem;

// A folder of either build's name, as a user may name the folder that holds the module.
TEST(ModuleFile, AFolderIsNamedAsOne) {
  const fs::path folder =
      fs::temp_directory_path() / ("corvane-folders-" + std::to_string(getpid()));
  for (const char* name : {"Corvane.GAU", "corvane.dll", "libcorvane.so", "Gauges"}) {
    SCOPED_TRACE(name);
    const fs::path path = folder / name;
    fs::create_directories(path);
    try {
      open_module_file(path.string());
      ADD_FAILURE() << "a folder was loaded";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), path.string() + ": is a folder, not a module file");
    }
  }
  fs::remove_all(folder);
}

// Each load of the ELF build works on a copy of its own in the temporary folder; a file that
// cannot be copied is named in the error, and the copy begun for it is gone.
TEST(ModuleFile, AnElfBuildThatCannotBeCopiedLeavesNoCopyBehind) {
  const fs::path temporary =
      fs::temp_directory_path() / ("corvane-copies-" + std::to_string(getpid()));
  fs::create_directories(temporary);
  const char* const previous = getenv("TMPDIR");
  const std::string kept = previous ? previous : "";
  setenv("TMPDIR", temporary.c_str(), 1);
  const std::string missing = (temporary / "missing" / "libcorvane.so").string();
  try {
    open_module_file(missing);
    ADD_FAILURE() << "a missing file was loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind(missing + ": ", 0), 0u) << error.what();
  }
  if (previous) setenv("TMPDIR", kept.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_TRUE(fs::is_empty(temporary));
  fs::remove_all(temporary);
}

}  // namespace
}  // namespace host
