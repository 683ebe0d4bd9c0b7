// Many screens on one panel: eight pages at once and one WebSocket client that never reads,
// on a scenario that changes the picture every frame. The host keeps its rate, every page
// keeps receiving frames, and the server's memory stays flat: the stalled client only ever
// holds its own one message.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "bench/serve/panel_hub.h"
#include "page_probe.h"
#include "service_fixture.h"
#include "test_client.h"

namespace serve_test {
namespace {

using std::chrono::seconds;

constexpr int kPages = 8;
constexpr seconds kWarmUp{3};
constexpr seconds kSoak{10};  // the CI's budget; longer by CORVANE_SOAK_SECONDS
constexpr double kPanelRate = 18.0;
constexpr long kMaxGrowthKiB = 16 * 1024;
// AddressSanitizer keeps freed memory aside (its quarantine) to catch late uses, so resident
// memory grows by design in that build; its leak check covers memory that is lost.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

seconds soak_time() {
  const char* set = std::getenv("CORVANE_SOAK_SECONDS");
  return set ? seconds(std::stoi(set)) : kSoak;
}

TEST(PageSoak, EightPagesAndAStalledClientLeaveTheHostAtItsRate) {
  CORVANE_NEED_CHROMIUM(chromium);
  live::LiveOptions panel = project_panel();
  panel.scenario = CORVANE_SOURCE_DIR "/scenarios/demo.json";
  RunningService running(panel);
  const std::string url = "http://127.0.0.1:" + std::to_string(running.service.port()) + "/";
  HeadlessChromium browser(*chromium);
  std::vector<std::unique_ptr<BrowserPage>> pages;
  for (int i = 0; i < kPages; ++i) pages.push_back(browser.open(url, {800, 480, 1.0}));
  TestSocket stalled(running.service.port());  // upgraded, and never read from
  for (const auto& page : pages) ASSERT_TRUE(wait_for_picture(*page, seconds(30)));

  std::this_thread::sleep_for(kWarmUp);
  const auto shown = [&] {
    std::vector<int> counts;
    for (const auto& page : pages) counts.push_back(page->evaluate("corvane.framesShown"));
    return counts;
  };
  const std::vector<int> scales = running.service.hub().watched_scales();
  ASSERT_EQ(scales.size(), 2u) << "the pages' scale and the stalled client's";
  const int page_scale = scales.front() == serve::kScaleSteps ? scales.back() : scales.front();
  const uint64_t frames_before = running.service.driver().frames();
  const uint64_t changed_before = running.service.hub().changed_frames(page_scale);
  const std::vector<int> shown_before = shown();
  const long memory_before = resident_kib();
  const seconds soak = soak_time();
  std::this_thread::sleep_for(soak);
  const uint64_t frames = running.service.driver().frames() - frames_before;
  // Only a frame that changed the picture is sent.
  const uint64_t changed = running.service.hub().changed_frames(page_scale) - changed_before;
  const std::vector<int> shown_after = shown();
  const long growth = resident_kib() - memory_before;

  EXPECT_GE(double(frames), 0.9 * kPanelRate * double(soak.count())) << "the host fell behind";
  EXPECT_GE(changed, uint64_t(2 * soak.count())) << "the scenario changes the picture often";
  for (int i = 0; i < kPages; ++i) {
    // A page that is slow for a moment gets two frames' changes in one update.
    EXPECT_GE(shown_after[i] - shown_before[i], int(changed / 2))
        << "page " << i << " of " << changed << " changed frames";
  }
  if (kMemoryIsMeasurable) {
    EXPECT_LT(growth, kMaxGrowthKiB) << "KiB more resident after " << soak.count() << " s";
  }
}

}  // namespace
}  // namespace serve_test
