// corvane-bench render end to end on the shipped corvane.gau: which frames are written, the
// sheet, and the knob click sounding in the track at its frame's time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "bench/run/render_job.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder holding the scenario file and an `out` folder for the results;
// a failing test leaves it in place so the frames, sheet and track can be looked at.
class RenderJobTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-render-job-" + std::to_string(getpid()));
    // Made before any render, so that a test can plant a file in `out` first.
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  RenderResult render(const std::string& scenario_text) {
    // The temporary stream closes at the end of this statement, so the scenario is completely on
    // disk before run_render opens it.
    std::ofstream(dir_ / "s.json") << scenario_text;
    RenderOptions options;
    options.scenario = (dir_ / "s.json").string();
    options.module = CORVANE_GAU_PATH;
    options.panel = CORVANE_SOURCE_DIR "/panels/panel.cfg";
    options.out = (dir_ / "out").string();
    std::ostringstream progress;
    return run_render(options, progress);
  }
  fs::path dir_;
};

// Skips the 44-byte WAV header and joins each low byte with the high byte after it: 0x34 0x12
// becomes 0x1234. An odd last byte is dropped, and a file that can't be opened gives an empty
// track.
std::vector<int16_t> read_track(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
    samples.push_back(int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8));
  }
  return samples;
}

TEST_F(RenderJobTest, WritesEveryNthFrameTheSheetAndTheClickAtItsFrameTime) {
  // Numbered far beyond this run's ten frames, so no new frame overwrites it; the exact list below
  // holds only if the render removes it.
  std::ofstream(dir_ / "out" / "frame_99999.png") << "left from an earlier run";
  const RenderResult result = render(R"({
    "frame_rate": 10, "duration": 1.0, "png_every": 3,
    "initial": { "named": { "Electricity": 1 } },
    "events": [ { "time": 0.45, "click": { "gauge": "rmi", "x": 30, "y": 180 } } ],
    "sheet": [ 0.2, { "time": 0.9, "caption": "after the click" } ]
  })");
  EXPECT_EQ(result.frames_rendered, 10);
  EXPECT_EQ(result.frames_written, 4);
  std::vector<std::string> frames;
  for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("frame_", 0) == 0) frames.push_back(name);
  }
  // A directory iterator promises no order.
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames, (std::vector<std::string>{"frame_00000.png", "frame_00003.png",
                                              "frame_00006.png", "frame_00009.png"}));
  EXPECT_TRUE(fs::exists(result.sheet));

  EXPECT_EQ(result.sounds, 1);
  const std::vector<int16_t> track = read_track(result.sound_track);
  // One second at 22050 samples per second.
  ASSERT_EQ(track.size(), 22050u);
  // In a silent track this runs to 22050, which reads as 1.0 s and fails the check.
  size_t first_sound = 0;
  while (first_sound < track.size() && std::abs(track[first_sound]) < 64) ++first_sound;
  // The click is due at 0.45 s and played in the frame at 0.5 s.
  EXPECT_NEAR(double(first_sound) / 22050, 0.5, 0.005);
  int peak = 0;
  for (int16_t s : track) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 2000) << "a click at 10 dB below full scale";
  // 10 dB below 32767 is about 10362; the limit here is 10922 + 200 = 11122.
  EXPECT_LT(peak, 32767 / 3 + 200);
}

TEST_F(RenderJobTest, AClickOnAGaugeNotOnThePanelNamesTheScenarioLine) {
  try {
    render("{\"frame_rate\": 10, \"duration\": 1,\n\"events\": [\n"
           "{\"time\": 0.2, \"click\": {\"gauge\": \"hsi3\", \"x\": 1, \"y\": 1}}]}");
    FAIL() << "a click on no gauge was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("s.json:3: click on gauge \"hsi3\""), std::string::npos)
        << error.what();
  }
}

}  // namespace
