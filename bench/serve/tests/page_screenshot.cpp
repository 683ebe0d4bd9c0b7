// corvane-page-screenshot: the panel's page as headless Chromium shows it, written as a PNG:
// for the README's picture (scripts/web_screenshot.sh).
//
//   corvane-page-screenshot URL FILE [--size WxH] [--ratio R] [--wait SECONDS] [--run JS]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "page_probe.h"

// Exits with 2 on too few arguments, 1 when the browser or page fails, and 0 once the picture has
// been written.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: corvane-page-screenshot URL FILE [--size WxH] [--ratio R] "
                 "[--wait SECONDS] [--run JS]\n");
    return 2;
  }
  serve_test::PageSize size{1280, 800, 1.0};
  double wait = 2.0;
  std::string script;
  // Options come in pairs of name and value, hence the step of two.
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--size") == 0) {
      std::sscanf(argv[i + 1], "%dx%d", &size.width, &size.height);
    } else if (std::strcmp(argv[i], "--ratio") == 0) {
      size.device_pixel_ratio = std::stod(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--wait") == 0) {
      wait = std::stod(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--run") == 0) {
      script = argv[i + 1];
    }
  }
  try {
    const std::optional<std::string> chromium = serve_test::find_chromium();
    if (!chromium) throw std::runtime_error("Chromium is not installed");
    serve_test::HeadlessChromium browser(*chromium);
    // The page keeps a reference to the browser's DevTools connection, so it is declared after the
    // browser and destroyed before it.
    const auto page = browser.open(argv[1], size);
    if (!serve_test::wait_for_picture(*page, std::chrono::seconds(30))) {
      throw std::runtime_error("the page showed no picture");
    }
    // The script runs only after a picture is there, so it can use the page's set-up, and before
    // the wait, which gives its effects time to be drawn.
    if (!script.empty()) page->evaluate(script);
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    std::ofstream(argv[2], std::ios::binary) << page->screenshot();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "corvane-page-screenshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
