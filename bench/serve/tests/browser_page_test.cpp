// The page in a real browser (Debian's Chromium, headless): what it shows is the bench's own
// render of the same frame, and clicks and taps on it reach the module.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "headless_chromium.h"
#include "service_fixture.h"

namespace serve_test {
namespace {

TEST(BrowserPage, Probe) {
  const auto chromium = find_chromium();
  ASSERT_TRUE(chromium);
  RunningService running;
  HeadlessChromium page(*chromium, "http://127.0.0.1:" + std::to_string(running.service.port()) + "/",
                        {1280, 900});
  const bool shown = page.wait_for("window.corvane && corvane.framesShown > 0", std::chrono::seconds(10));
  std::cerr << page.evaluate("JSON.stringify(window.corvane)") << "\n";
  EXPECT_TRUE(shown);
  std::ofstream("/tmp/h8-page.png") << page.screenshot();
}

}  // namespace
}  // namespace serve_test
