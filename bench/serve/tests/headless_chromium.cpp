/*
 * Starts a headless Chromium with a profile folder of its own and drives it over the DevTools
 * protocol. The constructor waits for the port Chromium writes into that folder and connects one
 * DevTools socket, which the browser and its pages share. Commands go through DevTools::call,
 * which blocks until the answer with its id arrives, so they run one after another. Pages keep a
 * reference to that socket and must be gone before the browser is.
 */
#include "headless_chromium.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "base64_text.h"

namespace serve_test {

using nlohmann::json;

namespace {

constexpr std::chrono::seconds kStartLimit{30};
constexpr std::chrono::seconds kCallLimit{30};
constexpr std::chrono::milliseconds kPoll{25};
// Screenshots and whole canvases come back in one message.
constexpr size_t kLongestAnswer = 256 << 20;

}  // namespace

std::optional<std::string> find_chromium() {
  // The variable wins over PATH and is returned unchecked, even if it names no program.
  if (const char* set = std::getenv("CORVANE_CHROMIUM")) return std::string(set);
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t colon = dirs.find(':', start);
    // For PATH "/a:/b", colon is 2 and the entry "/a"; then start is 3, colon is npos, and substr
    // clips the huge count to give "/b". An empty entry gives plain "chromium", looked up in the
    // current directory.
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(start, colon - start)) / "chromium";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

DevTools::DevTools(uint16_t port, const std::string& path) : socket_(port, path) {
  socket_.set_message_limit(kLongestAnswer);
}

json DevTools::call(const std::string& method, const json& params, const std::string& session) {
  const int id = next_id_++;
  json command = {{"id", id}, {"method", method}, {"params", params}};
  // Without a session the command goes to the browser itself, with one to the attached page.
  if (!session.empty()) command["sessionId"] = session;
  socket_.send_text(command.dump());
  // The limit covers the whole wait, so a stream of events cannot stretch it.
  const auto deadline = std::chrono::steady_clock::now() + kCallLimit;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const std::optional<SocketMessage> answer =
        socket_.read(std::max(left, std::chrono::milliseconds(0)));
    if (!answer) {
      throw std::runtime_error("Chromium: " + method + ": no answer within " +
                               std::to_string(kCallLimit.count()) + " s");
    }
    const json message = json::parse(answer->bytes);
    // What is skipped here is dropped, so events cannot be read later.
    if (!message.contains("id") || message["id"] != id) continue;  // events, other answers
    if (message.contains("error")) {
      throw std::runtime_error("Chromium: " + method + ": " + message["error"].dump());
    }
    return message["result"];
  }
}

HeadlessChromium::HeadlessChromium(const std::string& chromium) {
  char pattern[] = "/tmp/corvane-chromium-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a profile folder for Chromium");
  profile_ = pattern;
  std::vector<std::string> command = {chromium,
                                      "--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--mute-audio",
                                      "--autoplay-policy=user-gesture-required",
                                      "--remote-debugging-port=0",
                                      "--user-data-dir=" + profile_.string(),
                                      "about:blank"};
  // Chromium's sandbox does not run as root; anyone else keeps it.
  if (geteuid() == 0) command.insert(command.begin() + 1, "--no-sandbox");
  // Its complaints (no D-Bus, no GPU) go to a log in the profile, shown if it fails to start.
  const std::filesystem::path log = profile_ / "chromium.log";
  // The shell sends stderr to the log, then exec replaces it, so the child process is Chromium
  // itself. $0 takes the program's path and $@ the rest. This goes in after --no-sandbox, whose
  // place is counted from the front of the command.
  command.insert(command.begin(),
                 {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$CORVANE_CHROMIUM_LOG\""});
  process_ = std::make_unique<ChildProcess>(
      command, std::vector<std::string>{"CORVANE_CHROMIUM_LOG=" + log.string()});

  // Chromium writes the port it chose, and the browser's path, once it listens.
  const std::filesystem::path active = profile_ / "DevToolsActivePort";
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  uint16_t port = 0;
  std::string path;
  while (!port) {
    std::ifstream in(active);
    unsigned number = 0;
    // The file may be absent or only partly written; unless both a nonzero port and a path can be
    // read, the loop tries again.
    if (in >> number >> path && number) port = uint16_t(number);
    if (port) break;
    if (std::chrono::steady_clock::now() > deadline) {
      std::ifstream complaints(log);
      const std::string said((std::istreambuf_iterator<char>(complaints)),
                             std::istreambuf_iterator<char>());
      throw std::runtime_error("Chromium did not open its DevTools port within " +
                               std::to_string(kStartLimit.count()) + " s; it said:\n" + said);
    }
    std::this_thread::sleep_for(kPoll);
  }
  devtools_ = std::make_unique<DevTools>(port, path);
}

std::unique_ptr<BrowserPage> HeadlessChromium::open(const std::string& url, PageSize size) {
  return std::make_unique<BrowserPage>(*devtools_, url, size);
}

BrowserPage::BrowserPage(DevTools& devtools, const std::string& url, PageSize size)
    : devtools_(devtools) {
  // The page starts blank so that size, pixel ratio and touch are in force before the site's
  // scripts first run; navigation comes last.
  const json target =
      devtools_.call("Target.createTarget", {{"url", "about:blank"}, {"newWindow", true}});
  session_ = devtools_.call("Target.attachToTarget",
                            {{"targetId", target["targetId"]}, {"flatten", true}})["sessionId"];
  call("Emulation.setDeviceMetricsOverride", {{"width", size.width},
                                              {"height", size.height},
                                              {"deviceScaleFactor", size.device_pixel_ratio},
                                              {"mobile", false}});
  call("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 1}});
  call("Page.navigate", {{"url", url}});
}

HeadlessChromium::~HeadlessChromium() {
  try {
    // call throws on an error or a timeout, and an exception must not leave a destructor.
    devtools_->call("Browser.close", json::object());
  } catch (const std::exception&) {
    // The process is ended below either way.
  }
  devtools_.reset();
  if (!process_->wait_for_exit(std::chrono::seconds(5))) process_.reset();
  std::error_code ignored;
  // Removed last, since a running Chromium still writes to its profile.
  std::filesystem::remove_all(profile_, ignored);
}

json BrowserPage::evaluate(const std::string& expression) {
  const json result =
      call("Runtime.evaluate",
           {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
  if (result.contains("exceptionDetails")) {
    throw std::runtime_error("the page: " + expression + ": " + result["exceptionDetails"].dump());
  }
  // An undefined result has no value field and comes back as null.
  return result["result"].value("value", json());
}

bool BrowserPage::wait_for(const std::string& expression, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Any truthy value ends the wait, while an expression that throws ends it with an exception. A
    // condition that holds for less than kPoll can be missed.
    if (evaluate("Boolean(" + expression + ")") == true) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

void BrowserPage::click(double x, double y) {
  for (const char* type : {"mousePressed", "mouseReleased"}) {
    // Coordinates are CSS pixels: at a device pixel ratio of 2, x = 100 falls on device pixel 200.
    call("Input.dispatchMouseEvent",
         {{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"clickCount", 1}});
  }
}

void BrowserPage::tap(double x, double y) {
  call("Input.dispatchTouchEvent",
       {{"type", "touchStart"}, {"touchPoints", {{{"x", x}, {"y", y}}}}});
  // A touchEnd must list no points, hence the explicit empty array.
  call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", json::array()}});
}

std::string BrowserPage::screenshot() {
  return base64_decode(call("Page.captureScreenshot", {{"format", "png"}})["data"]);
}

}  // namespace serve_test
