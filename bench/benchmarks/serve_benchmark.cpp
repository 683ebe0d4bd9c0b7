// corvane-serve-benchmark: what `corvane-bench serve` sends and how fast, on the loopback,
// with the built-in demo scenario on build/corvane.gau:
//   - bytes per second and frames per second to one page-sized client at the scale of one
//     device pixel per panel pixel, and at two (a tablet);
//   - frames per second served to each of 16 clients at once;
//   - click-to-pixels latency in headless Chromium: from the click's pointer event in the
//     page to the first changed frame drawn on its canvas, median and 99th percentile, on
//     the panel without a scenario (nothing else changes the picture);
//   - edit-to-picture: a designer's panel.cfg saved with a gauge moved, to the first frame of
//     the panel made anew on a page's socket, median and worst.
//
//   corvane-serve-benchmark [--seconds S] [--clicks N] [--edits N]
//       (default: the demo once, 200 clicks, 20 edits)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/live/panel_pointer.h"
#include "bench/project_paths.h"
#include "bench/serve/tests/page_probe.h"
#include "bench/serve/tests/service_fixture.h"
#include "bench/serve/tests/test_client.h"
#include "bench/tests/support/designer_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using serve_test::RunningService;
using serve_test::TestSocket;

struct Received {
  uint64_t bytes = 0;
  int frames = 0;
};

live::LiveOptions demo_panel() {
  live::LiveOptions options;
  options.module = project::shipped_module().string();
  options.scenario = (project::scenario_dir() / "demo.json").string();
  return options;
}

// Reads from one client for `seconds`, counting what comes after its first whole picture.
Received receive(uint16_t port, const std::string& scale, double seconds) {
  TestSocket socket(port);
  socket.send_text("view " + scale);
  Received got;
  bool pictured = false;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds + 1));
  const Clock::time_point start_counting = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < end) {
    const auto message = socket.read(std::chrono::seconds(2));
    if (!message) break;
    if (Clock::now() < start_counting) continue;  // the whole picture, and the scale's change
    pictured = true;
    got.bytes += message->bytes.size();
    got.frames += serve_test::frame_head(message->bytes).has_value();
  }
  if (!pictured) std::fprintf(stderr, "no messages came\n");
  return got;
}

void one_client(double seconds) {
  for (const char* scale : {"1", "2"}) {
    RunningService running(demo_panel());
    const Received got = receive(running.service.port(), scale, seconds);
    std::printf("one client, scale %s: %.1f KB/s, %.1f frames/s (demo scenario)\n", scale,
                got.bytes / seconds / 1000.0, got.frames / seconds);
  }
}

void sixteen_clients(double seconds) {
  constexpr int kClients = 16;
  RunningService running(demo_panel());
  std::vector<Received> got(kClients);
  std::vector<std::thread> readers;
  for (int i = 0; i < kClients; ++i) {
    readers.emplace_back([&, i] { got[i] = receive(running.service.port(), "1", seconds); });
  }
  for (std::thread& reader : readers) reader.join();
  int least = got[0].frames, most = got[0].frames;
  for (const Received& r : got) {
    least = std::min(least, r.frames);
    most = std::max(most, r.frames);
  }
  std::printf("16 clients, scale 1: %.1f to %.1f frames/s each, the host at %.1f frames/s\n",
              least / seconds, most / seconds,
              double(running.service.driver().frames()) / (seconds + 1.5));
}

void click_latency(int clicks) {
  const std::optional<std::string> chromium = serve_test::find_chromium();
  if (!chromium) {
    std::printf("click-to-pixels: Chromium is not installed\n");
    return;
  }
  live::LiveOptions panel;
  panel.module = project::shipped_module().string();
  RunningService running(panel);
  serve_test::HeadlessChromium browser(*chromium);
  const auto page = browser.open("http://127.0.0.1:" + std::to_string(running.service.port()) + "/",
                                 {1280, 900, 1.0});
  if (!serve_test::wait_for_picture(*page, std::chrono::seconds(20))) {
    std::printf("click-to-pixels: the page showed no picture\n");
    return;
  }
  // Up and down by one degree in turn, on the lower half of the course knob.
  const auto up = serve_test::region_point(*page, "course knob", live::kCursorTurnRight, 0.75);
  const auto down = serve_test::region_point(*page, "course knob", live::kCursorTurnLeft, 0.75);
  if (!up || !down) {
    std::printf("click-to-pixels: no course knob on the page\n");
    return;
  }
  for (int i = 0; i < clicks; ++i) {
    const int before = page->evaluate("corvane.clickToPixels.length");
    const serve_test::PagePoint& at = i % 2 ? *down : *up;
    page->click(at.x, at.y);
    page->wait_for("corvane.clickToPixels.length > " + std::to_string(before),
                   std::chrono::seconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(37));  // off the frame clock's beat
  }
  std::vector<double> ms = page->evaluate("corvane.clickToPixels");
  if (ms.empty()) {
    std::printf("click-to-pixels: no click changed the picture\n");
    return;
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * ms.size()))]; };
  std::printf(
      "click-to-pixels in Chromium: median %.1f ms, 99th percentile %.1f ms, worst %.1f ms "
      "(%zu clicks)\n",
      at(0.5), at(0.99), ms.back(), ms.size());
}

// A designer's edits, each saved as editors save and timed to the first frame of its panel on
// a page's socket: the watch's look and its wait for the file to stand still, the panel read
// again, its first drawing and the whole picture sent.
void edit_latency(int edits) {
  const DesignerFolder aircraft("serve-benchmark", 10, {60, 60, 60});
  live::LiveOptions panel;
  panel.module = project::shipped_module().string();
  panel.panel = aircraft.panel().string();
  RunningService running(panel);
  TestSocket socket(running.service.port());
  std::vector<double> ms;
  bool framed = false;
  for (int edit = 0; edit <= edits; ++edit) {
    const Clock::time_point saved = Clock::now();
    if (edit > 0) aircraft.save_panel(DesignerFolder::panel_text(edit % 2 ? 250 : 10));
    bool set_up = false;
    while (!framed) {
      const auto message = socket.read(std::chrono::seconds(10));
      if (!message) {
        std::printf("edit-to-picture: no frame came\n");
        return;
      }
      set_up =
          set_up || (!message->binary && message->bytes.find("\"setup\"") != std::string::npos);
      framed = set_up && serve_test::frame_head(message->bytes).has_value();
    }
    if (edit > 0)
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - saved).count());
    framed = false;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("edit-to-picture: median %.0f ms, worst %.0f ms (%zu edits of panel.cfg)\n",
              ms[ms.size() / 2], ms.back(), ms.size());
}

// The page's own work on the demo, at one and two device pixels per panel pixel: applying
// an update (its scene's bytes, its tiles) and drawing (compositing the newest scene where
// it changed, putting what changed on the canvas, once per animation frame at most).
void page_work(double seconds) {
  const std::optional<std::string> chromium = serve_test::find_chromium();
  if (!chromium) {
    std::printf("page's work: Chromium is not installed\n");
    return;
  }
  for (const double ratio : {1.0, 2.0}) {
    RunningService running(demo_panel());
    serve_test::HeadlessChromium browser(*chromium);
    const auto page = browser.open(
        "http://127.0.0.1:" + std::to_string(running.service.port()) + "/", {1280, 900, ratio});
    if (!serve_test::wait_for_picture(*page, std::chrono::seconds(20))) {
      std::printf("page's work: the page showed no picture\n");
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 12.0)));
    std::printf("page's work, device pixel ratio %.0f (%d x %d):", ratio,
                int(page->evaluate("corvane.width")), int(page->evaluate("corvane.height")));
    for (const char* what : {"update", "drawing"}) {
      std::vector<double> ms =
          page->evaluate(std::strcmp(what, "update") == 0 ? "corvane.updateMs" : "corvane.drawMs");
      std::sort(ms.begin(), ms.end());
      if (ms.empty()) continue;
      const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * ms.size()))]; };
      std::printf(" per %s median %.1f ms, 99th percentile %.1f ms (%zu);", what, at(0.5), at(0.99),
                  ms.size());
    }
    std::printf("\n");
  }
}

// The longest a measurement may be asked to take.
constexpr double kLongestSeconds = 3600.0;

struct ServeArguments {
  double seconds = 36;  // each measurement's: the demo scenario once through
  int clicks = 200;
  int edits = 20;
};

// Every measurement, printed; 1 when the server cannot be run.
int measure(const ServeArguments& args) {
  try {
    one_client(args.seconds);
    sixteen_clients(args.seconds);
    click_latency(args.clicks);
    edit_latency(args.edits);
    page_work(args.seconds);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "corvane-serve-benchmark: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ServeArguments args;
  cli::Command command(cli::Program{"corvane-serve-benchmark"},
                       "What `corvane-bench serve` sends and how fast, on the loopback, with the "
                       "built-in demo\nscenario on build/corvane.gau.",
                       "[options]");
  command.option("--seconds", "S", "how long each client reads; default: 36, the demo once",
                 [&args](const std::string& text) {
                   args.seconds = cli::seconds("--seconds", text, kLongestSeconds);
                 });
  command.option(
      "--clicks", "N", "clicks timed in Chromium; default: 200",
      [&args](const std::string& n) { args.clicks = cli::whole_number("--clicks", n, 1); });
  command.option(
      "--edits", "N", "edits of a panel.cfg timed to their picture; default: 20",
      [&args](const std::string& n) { args.edits = cli::whole_number("--edits", n, 1); });
  return cli::run(command, std::vector<std::string>(argv + 1, argv + argc),
                  [&args] { return measure(args); });
}
