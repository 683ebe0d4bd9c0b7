// The server playing a FlightGear recording: /status shows the recording as the source and
// the recorded values as the module's inputs, and the replay starts again at its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "bench/flightgear/tests/heading_recording.h"
#include "module/tokens.h"
#include "service_fixture.h"
#include "test_client.h"

namespace serve_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kLoopWait{20};  // for a second loop, on a slow machine
constexpr std::chrono::milliseconds kPollEvery{20};

TEST(ServedReplay, PlaysTheRecordedValuesAndStartsAgainAtItsEnd) {
  const fs::path file =
      fs::temp_directory_path() / ("corvane-served-replay-" + std::to_string(getpid()) + ".rec");
  // Three headings of 0.3 s each; the last packet marks the end.
  flightgear_test::write_heading_recording(file,
                                           {{0.0, 10.0}, {0.3, 20.0}, {0.6, 30.0}, {0.9, 30.0}});
  live::LiveOptions panel = project_panel();
  panel.replay = file.string();
  RunningService running(panel);
  const std::string heading = "token_" + std::to_string(token::kHeading);

  std::vector<double> headings;  // each change seen, in order
  uint64_t frame = 0;
  const Clock::time_point give_up = Clock::now() + kLoopWait;
  // Seen 30, then 10 again: the recording started over.
  const auto looped = [&] {
    const auto thirty = std::find(headings.begin(), headings.end(), 30.0);
    return thirty != headings.end() && std::find(thirty, headings.end(), 10.0) != headings.end();
  };
  while (!looped() && Clock::now() < give_up) {
    std::this_thread::sleep_for(kPollEvery);
    const HttpReply reply = get(running.service.port(), "/status");
    ASSERT_EQ(reply.status, 200) << reply.body;
    const nlohmann::json status = nlohmann::json::parse(reply.body);
    if (!status.contains("frame")) continue;  // before the first frame
    ASSERT_EQ(status.at("source"), "replay " + file.string());
    EXPECT_GE(status.at("frame").get<uint64_t>(), frame) << "frames count over the restarts";
    frame = status.at("frame");
    const double value = status.at("inputs").at(heading);
    EXPECT_TRUE(value == 10.0 || value == 20.0 || value == 30.0) << value;
    if (headings.empty() || headings.back() != value) headings.push_back(value);
  }
  EXPECT_TRUE(looped()) << testing::PrintToString(headings);
  EXPECT_EQ(headings.front(), 10.0);
  EXPECT_GT(frame, 16u) << "past the recording's 16 frames";
  running.service.stop();
  fs::remove(file);
}

}  // namespace
}  // namespace serve_test
