// Where corvane-bench takes the files a command names none of: the checkout that holds the
// program, wherever that checkout has been moved to; outside any checkout, the current folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"

namespace inspect {
namespace {

namespace fs = std::filesystem;

// A checkout of its own in a fresh temporary folder, with a space in its name as a user's
// folders often have: a panel with one corvane gauge, and build/corvane.gau copied from the
// real build.
class MovedCheckout {
 public:
  MovedCheckout() {
    std::string pattern = (fs::temp_directory_path() / "corvane moved-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder");
    folder_ = pattern;
    fs::create_directories(root() / "panels");
    std::ofstream(root() / "panels" / "panel.cfg") << "[Window Titles]\n"
                                                      "Window00=Moved Panel\n"
                                                      "[Window00]\n"
                                                      "size_mm=300,300\n"
                                                      "gauge00=corvane!rmi, 0, 0\n";
    fs::create_directories(root() / "build");
    fs::copy_file(CORVANE_GAU_PATH, root() / "build" / "corvane.gau");
  }
  ~MovedCheckout() { fs::remove_all(folder_); }
  MovedCheckout(const MovedCheckout&) = delete;
  MovedCheckout& operator=(const MovedCheckout&) = delete;

  fs::path root() const { return folder_ / "checkout"; }
  fs::path outside() const { return folder_ / "elsewhere"; }

  // A copy of the program at `place` in this folder.
  fs::path program_at(const fs::path& place) const {
    fs::create_directories(place);
    const fs::path program = place / "corvane-bench";
    fs::copy_file(CORVANE_BENCH, program, fs::copy_options::overwrite_existing);
    return program;
  }

  // Runs the program in `folder`; its standard output, then its errors.
  std::string run(const fs::path& program, const fs::path& folder,
                  const std::string& command) const {
    const CommandResult run = run_command({program.string(), command}, {.folder = folder});
    EXPECT_EQ(run.status, 0) << program << " " << command << " in " << folder << "\n"
                             << run.output << run.errors;
    return run.output + run.errors;
  }

 private:
  fs::path folder_;
};

TEST(ProgramPlace, AMovedCheckoutsProgramTakesThatCheckoutsFiles) {
  MovedCheckout checkout;
  const fs::path program = checkout.program_at(checkout.root() / "build" / "linux" / "bench");
  fs::create_directories(checkout.outside());
  // Run from another folder: the program's own place decides, not the current folder.
  EXPECT_EQ(checkout.run(program, checkout.outside(), "check"),
            (checkout.root() / "build" / "corvane.gau").string() + ": no problems\n");
  // The panel is the checkout's own, its gauge found in the checkout's build folder.
  const std::string table = checkout.run(program, checkout.outside(), "panel");
  EXPECT_NE(table.find("[Window00] \"Moved Panel\""), std::string::npos) << table;
  EXPECT_NE(table.find("drawn"), std::string::npos) << table;
}

TEST(ProgramPlace, AProgramOutsideAnyCheckoutTakesTheCurrentFolders) {
  MovedCheckout checkout;
  const fs::path program = checkout.program_at(checkout.outside());
  EXPECT_EQ(checkout.run(program, checkout.root(), "check"),
            (checkout.root() / "build" / "corvane.gau").string() + ": no problems\n");
}

}  // namespace
}  // namespace inspect
