// Where corvane-bench takes the files a command names none of: the checkout that holds the
// program, wherever that checkout has been moved to; outside any checkout, the current folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace inspect {
namespace {

namespace fs = std::filesystem;

// A checkout of its own in a fresh temporary folder: a panel with one corvane gauge, and
// build/corvane.gau copied from the real build.
class MovedCheckout {
 public:
  MovedCheckout() {
    std::string pattern = (fs::temp_directory_path() / "corvane-moved-XXXXXX").string();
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

  // Runs the program in `folder`; standard output and error together.
  std::string run(const fs::path& program, const fs::path& folder,
                  const std::string& arguments) const {
    const fs::path output = folder_ / "output.txt";
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' " +
                                arguments + " >'" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(output);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << text.str();
    return text.str();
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
