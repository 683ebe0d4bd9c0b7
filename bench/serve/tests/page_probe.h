// What the tests and the benchmark ask of the panel's page in the browser: a point of a
// region of the module's mouse tables, found through the page's own hover map, and the
// canvas's pixels with the frame they show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "headless_chromium.h"

namespace serve_test {

// Chromium, or a skip of the test that needs it.
#define CORVANE_NEED_CHROMIUM(chromium)                        \
  const std::optional<std::string> chromium = find_chromium(); \
  if (!chromium) GTEST_SKIP() << "Chromium is not installed (scripts/setup.sh installs it)"

struct PagePoint {
  double x, y;  // in the viewport, CSS pixels
  double panel_x, panel_y;
};

// A point of the first region (in reading order) whose help name starts with `help` and
// whose cursor is `cursor`: in the middle of its width, `down` of the way down its height.
std::optional<PagePoint> region_point(BrowserPage& page, const std::string& help, int cursor,
                                      double down);

struct CanvasPixels {
  uint32_t frame;
  int width, height;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
};
CanvasPixels canvas_pixels(BrowserPage& page);

// The page is connected and shows a picture of the size it asked for.
bool wait_for_picture(BrowserPage& page, std::chrono::milliseconds limit);

}  // namespace serve_test
