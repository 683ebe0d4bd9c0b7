// A recording as the live front ends' input: each packet sets the panel from the frame at
// whose time it arrived, the replay ends after as many frames as the render draws of it, and a
// recording that cannot be played is one error naming the file.
#include "bench/flightgear/fg_replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/host/sim_state.h"
#include "heading_recording.h"
#include "module/tokens.h"

namespace flightgear {
namespace {

namespace fs = std::filesystem;
using flightgear_test::HeadingStep;

class FgReplayTest : public testing::Test {
 protected:
  ~FgReplayTest() override { fs::remove_all(dir_); }
  FgReplayTest() { fs::create_directories(dir_); }

  run::PanelOptions panel() const {
    run::PanelOptions options;
    options.module = CORVANE_GAU_PATH;
    return options;
  }

  const fs::path dir_ =
      fs::temp_directory_path() / ("corvane-fg-replay-" + std::to_string(getpid()));
  std::ostringstream messages_;
};

TEST_F(FgReplayTest, EachPacketSetsThePanelFromItsArrivalAndTheReplayEndsWithTheRecording) {
  const std::vector<HeadingStep> steps = {{0.0, 10.0}, {0.25, 20.0}, {0.5, 30.0}, {0.75, 40.0}};
  const fs::path file = dir_ / "four.rec";
  flightgear_test::write_heading_recording(file, steps);
  FgReplay replay(file.string(), messages_);
  run::PanelRun run(panel(), nullptr, messages_);
  run.open(&replay);
  // 0.75 s at 18 frames a second: the render's 14 frames (13.5, rounded).
  constexpr int kFrames = 14;
  for (int frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_FALSE(replay.ended());
    run.run_frame();
    double heading = 0.0;  // of the newest packet that had arrived by the frame's time
    for (const HeadingStep& step : steps) {
      if (step.arrival <= frame / run::kPanelFrameRate) heading = step.heading;
    }
    EXPECT_DOUBLE_EQ(run.sim().token(token::kHeading), heading);
  }
  EXPECT_TRUE(replay.ended());
  EXPECT_EQ(replay.status(), "four: ended");
  EXPECT_EQ(messages_.str(), "");
}

TEST_F(FgReplayTest, ARecordingThatCannotBePlayedIsOneErrorNamingTheFile) {
  const fs::path damaged = dir_ / "damaged.rec";
  std::ofstream(damaged) << kRecordingHeader << "\n0.000 " << kFgProtocolTag << ",1\\q\n";
  const fs::path refused = dir_ / "refused.rec";
  std::ofstream(refused) << kRecordingHeader << "\n0.000 " << kFgProtocolTag << ",1,2\\n\n";
  const struct {
    fs::path file;
    std::string error;  // the start of the message
  } cases[] = {
      {dir_ / "missing.rec", (dir_ / "missing.rec").string() + ": cannot read the recording"},
      {damaged, damaged.string() + ":2: unknown escape \\q"},
      {refused, refused.string() + ": no good packet (2 fields after the tag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    try {
      FgReplay replay(c.file.string(), messages_);
      ADD_FAILURE() << "played";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace flightgear
