// Debian's Chromium, headless, with a fresh profile, driven through its DevTools protocol:
// the real browser for the page's tests and benchmarks. Chromium is found as `chromium` on
// the PATH, or where CORVANE_CHROMIUM says.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "test_client.h"
#include "tests/support/child_process.h"

namespace serve_test {

// Where Chromium is; nullopt when it is not installed.
std::optional<std::string> find_chromium();

// One connection to the browser's DevTools endpoint.
class DevTools {
 public:
  DevTools(uint16_t port, const std::string& path);
  // Sends a command to a page's session (or, with an empty one, to the browser) and returns
  // its result; throws std::runtime_error with the browser's error, or when no answer comes
  // in time.
  nlohmann::json call(const std::string& method, const nlohmann::json& params,
                      const std::string& session = "");

 private:
  TestSocket socket_;  // the tests' own WebSocket client, so Beast compiles in one file
  int next_id_ = 1;
};

struct PageSize {
  int width;
  int height;
  double device_pixel_ratio = 1.0;
};

// One page of the browser, in a window of its own.
class BrowserPage {
 public:
  BrowserPage(DevTools& devtools, const std::string& url, PageSize size);

  // Evaluates a JavaScript expression in the page (awaiting a promise it gives) and returns
  // its value as JSON.
  nlohmann::json evaluate(const std::string& expression);
  // Waits until the expression is true, for at most `limit`; false when it never was.
  bool wait_for(const std::string& expression, std::chrono::milliseconds limit);
  // A left click, and a tap of one finger, at a point of the viewport in CSS pixels.
  void click(double x, double y);
  void tap(double x, double y);
  // The page as the browser shows it, as PNG bytes.
  std::string screenshot();

 private:
  nlohmann::json call(const std::string& method, const nlohmann::json& params) {
    return devtools_.call(method, params, session_);
  }
  DevTools& devtools_;
  std::string session_;
};

class HeadlessChromium {
 public:
  // Starts Chromium; throws std::runtime_error when it does not come up.
  explicit HeadlessChromium(const std::string& chromium);
  ~HeadlessChromium();

  std::unique_ptr<BrowserPage> open(const std::string& url, PageSize size);

 private:
  std::filesystem::path profile_;
  std::unique_ptr<ChildProcess> process_;
  std::unique_ptr<DevTools> devtools_;
};

}  // namespace serve_test
