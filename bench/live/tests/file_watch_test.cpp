// A designer's edits as the watch sees them: each way editors and tools change a file is
// reported, as the one path it touched, once the writing has stopped, and once only.
#include "bench/live/file_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace live {
namespace {

namespace fs = std::filesystem;

class FileWatchTest : public testing::Test {
 protected:
  void SetUp() override { fresh_files(); }
  void TearDown() override { fs::remove_all(dir_); }

  // The panel and its picture as first written; the night picture it names is missing.
  void fresh_files() {
    dir_ = fs::temp_directory_path() / ("corvane-file-watch-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(panel()) << "[Window00]\nsize_mm=100,100\n";
    std::ofstream(picture()) << "BM";
  }

  fs::path panel() const { return dir_ / "panel.cfg"; }
  fs::path picture() const { return dir_ / "panel.bmp"; }
  fs::path missing() const { return dir_ / "night.bmp"; }
  std::vector<fs::path> all() const { return {panel(), picture(), missing()}; }

  // The watch's looks, one period apart after `start`.
  static FrameTime look(FrameTime start, int n) { return start + n * kWatchPeriod; }

  fs::path dir_;
};

TEST_F(FileWatchTest, EachWayAFileChangesIsReportedOnceItStandsStill) {
  const struct {
    const char* what;
    std::function<void()> edit;
    int touched;  // in all()
  } cases[] = {
      {"written in place",
       [this] { std::ofstream(panel(), std::ios::app) << "gauge00=corvane!rmi, 0, 0\n"; }, 0},
      {"replaced by a rename, as editors save",
       [this] {
         std::ofstream(dir_ / "panel.cfg~") << "[Window00]\nsize_mm=100,100\n";
         fs::rename(dir_ / "panel.cfg~", panel());
       },
       0},
      {"removed", [this] { fs::remove(picture()); }, 1},
      {"one that was missing appears", [this] { std::ofstream(missing()) << "BM"; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_files();
    FileWatch watch;
    const FrameTime start = std::chrono::steady_clock::now();
    watch.watch(all(), start);
    c.edit();
    EXPECT_TRUE(watch.changes(start).empty()) << "a look before one is due";
    EXPECT_EQ(watch.next_look(), look(start, 1));
    EXPECT_TRUE(watch.changes(look(start, 1)).empty()) << "not yet seen standing still";
    EXPECT_EQ(watch.changes(look(start, 2)), std::vector<fs::path>{all()[c.touched]});
    EXPECT_TRUE(watch.changes(look(start, 3)).empty()) << "reported twice";
  }
}

TEST_F(FileWatchTest, AFileStillBeingWrittenIsReportedWhenItStops) {
  FileWatch watch;
  const FrameTime start = std::chrono::steady_clock::now();
  watch.watch(all(), start);
  std::ofstream out(panel(), std::ios::app);
  for (int look_number = 1; look_number <= 3; ++look_number) {
    out << "gauge0" << look_number << "=corvane!rmi, 0, 0\n" << std::flush;
    EXPECT_TRUE(watch.changes(look(start, look_number)).empty()) << look_number;
  }
  EXPECT_EQ(watch.changes(look(start, 4)), std::vector<fs::path>{panel()});
}

TEST_F(FileWatchTest, WatchingAnotherListKeepsWhatWasSeenOfThePathsItShares) {
  FileWatch watch;
  const FrameTime start = std::chrono::steady_clock::now();
  watch.watch({panel()}, start);
  std::ofstream(panel(), std::ios::app) << "visible=1\n";
  // The caller takes its last change and names its files again, the edit made meanwhile.
  watch.watch({panel(), picture()}, start);
  EXPECT_TRUE(watch.changes(look(start, 1)).empty());
  EXPECT_EQ(watch.changes(look(start, 2)), std::vector<fs::path>{panel()});
}

}  // namespace
}  // namespace live
