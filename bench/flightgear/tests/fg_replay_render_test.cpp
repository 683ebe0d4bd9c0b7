// The FlightGear render of a committed recording, through the frame writer and the panel run
// every front end uses: the same bytes from any number of jobs, and a --click that lands on
// an action taking no left click is not performed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "bench/flightgear/fg_render.h"
#include "bench/tests/support/damaged_gau.h"

namespace flightgear {
namespace {

namespace fs = std::filesystem;

class ReplayRenderTest : public testing::Test {
 protected:
  ~ReplayRenderTest() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  // Three seconds of the approach, a click on the RMI's left knob after one.
  FgRenderOptions options(const std::string& out) {
    FgRenderOptions o;
    o.replay = CORVANE_SOURCE_DIR "/flightgear/recordings/approach.rec";
    o.module = CORVANE_GAU_PATH;
    o.seconds = 3.0;
    o.clicks = {{1.0, "rmi", 30, 180}};
    o.out = (dir_ / out).string();
    return o;
  }
  const fs::path dir_ =
      fs::temp_directory_path() / ("corvane-replay-render-" + std::to_string(getpid()));
  std::ostringstream progress_;
};

std::map<std::string, std::string> directory_bytes(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST_F(ReplayRenderTest, ManyJobsWriteTheSameBytesAsOne) {
  const FgRenderResult one = run_flightgear_render(options("one"), progress_);
  const std::map<std::string, std::string> one_bytes = directory_bytes(dir_ / "one");
  EXPECT_EQ(one.frames_rendered, 54);
  EXPECT_EQ(one_bytes.size(), 54u + 3) << "every frame, the sheet, the track and inputs.csv";
  for (int jobs : {3, 8}) {
    SCOPED_TRACE(jobs);
    FgRenderOptions parallel = options("jobs" + std::to_string(jobs));
    parallel.jobs = jobs;
    run_flightgear_render(parallel, progress_);
    const std::map<std::string, std::string> many = directory_bytes(parallel.out);
    ASSERT_EQ(many.size(), one_bytes.size());
    for (const auto& [name, bytes] : one_bytes) {
      EXPECT_TRUE(many.count(name) && many.at(name) == bytes) << name << " differs";
    }
  }
}

TEST_F(ReplayRenderTest, AClickIsPerformedOnlyOnAnActionThatTakesALeftClick) {
  DamagedGau unclickable;
  unclickable.clear_action_flags("rmi");
  const struct {
    std::string module;
    int sounds;
    bool refused;
  } cases[] = {{CORVANE_GAU_PATH, 1, false}, {unclickable.write(), 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    FgRenderOptions o = options("clicks");
    o.module = c.module;
    o.png_every = 100;
    std::ostringstream progress;
    EXPECT_EQ(run_flightgear_render(o, progress).sounds, c.sounds);
    EXPECT_EQ(progress.str().find("--click 1,rmi,30,180: click at (30,180) on rmi reaches no "
                                  "handler\n") != std::string::npos,
              c.refused)
        << progress.str();
  }
}

// A --click on a gauge the window lacks is refused before the folder is touched: an earlier
// run's frames there are kept.
TEST_F(ReplayRenderTest, AClickOnAGaugeNotInTheWindowLeavesTheFolderAsItWas) {
  FgRenderOptions o = options("kept");
  o.clicks = {{1.0, "hsi3", 1, 1}};
  fs::create_directories(o.out);
  std::ofstream(fs::path(o.out) / "frame_00000.png") << "an earlier run's frame";
  try {
    run_flightgear_render(o, progress_);
    ADD_FAILURE() << "a click on no gauge was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(),
                 "--click 1,hsi3,1,1: click on gauge \"hsi3\", which is not in this window");
  }
  EXPECT_EQ(directory_bytes(o.out),
            (std::map<std::string, std::string>{{"frame_00000.png", "an earlier run's frame"}}));
}

}  // namespace
}  // namespace flightgear
