// The page in a real browser (Debian's Chromium, headless, driven through its DevTools
// protocol): what it shows is the bench's own render of the same frame, to the bit, at the
// device's pixel ratio; a click on the HSI's course knob turns the course by the knob's
// step; a page that has built its picture from the tiles' changes shows what a page opened
// afresh is sent whole; a designer's broken edit is said on the banner and the mended one
// shown; a tap on an RMI selector knob plays the module's click in the page.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/handles/cairo_handles.h"
#include "bench/host/sim_state.h"
#include "bench/live/live_session.h"
#include "bench/live/panel_pointer.h"
#include "bench/render/gauge_renderer.h"
#include "bench/render/panel_renderer.h"
#include "bench/tests/support/designer_folder.h"
#include "page_probe.h"
#include "frame_decoder.h"
#include "service_fixture.h"
#include "test_client.h"

namespace serve_test {
namespace {

using nlohmann::json;
using std::chrono::seconds;

constexpr PageSize kLaptop{1280, 900, 1.0};
constexpr PageSize kTablet{1280, 800, 2.0};
// Below Linux's ephemeral ports (32768 and on by default).
constexpr int kFirstOwnPort = 20000;
constexpr int kOwnPorts = 10000;

std::string page_url(const RunningService& running) {
  return "http://127.0.0.1:" + std::to_string(running.service.port()) + "/";
}

json status(const RunningService& running) {
  return json::parse(get(running.service.port(), "/status").body);
}

// The bench's own render of the panel after `frames` frames, at the size of the page's
// picture: a fresh live session, as the viewer makes it, drawn by render::draw_panel.
std::vector<uint32_t> bench_render(uint32_t frames, int width, int height) {
  std::ostringstream messages;
  live::LiveSession session(project_panel(), messages);
  for (uint32_t i = 0; i < frames; ++i) session.run_frame();
  const double scale =
      std::round(double(width) / session.layout().width * serve::kScaleSteps) / serve::kScaleSteps;
  const handles::OwnedCairoSurface owned(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_surface_t* surface = owned.get();
  {
    const handles::OwnedCairo cr(cairo_create(surface));
    cairo_scale(cr.get(), scale, scale);
    render::GaugeRenderer renderer(session.pictures());
    render::draw_panel(cr.get(), session.layout(), session.frames(), renderer, session.light());
  }
  cairo_surface_flush(surface);
  std::vector<uint32_t> pixels(size_t(width) * height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t p;
      std::memcpy(&p, data + size_t(y) * stride + size_t(x) * 4, 4);
      pixels[size_t(y) * width + x] = p & 0xFFFFFF;
    }
  }
  return pixels;
}

// The upper right quarter of the captain's course knob, which turns the course up by its
// step of 10 degrees.
std::optional<PagePoint> course_knob_turning_up(BrowserPage& page) {
  return region_point(page, "course knob", live::kCursorTurnRight, 0.25);
}

TEST(BrowserPage, ShowsTheBenchsOwnRenderToTheBit) {
  CORVANE_NEED_CHROMIUM(chromium);
  for (const PageSize size : {kLaptop, kTablet}) {
    CanvasPixels shown;
    {
      RunningService running;
      HeadlessChromium browser(*chromium);
      const auto page = browser.open(page_url(running), size);
      ASSERT_TRUE(wait_for_picture(*page, seconds(20)));
      shown = canvas_pixels(*page);
    }
    // The server's panel is closed: the reference opens the module afresh.
    SCOPED_TRACE("device pixel ratio " + std::to_string(size.device_pixel_ratio));
    const std::vector<uint32_t> bench = bench_render(shown.frame, shown.width, shown.height);
    ASSERT_EQ(shown.pixels.size(), bench.size());
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < bench.size(); ++i) {
      if (shown.pixels[i] != bench[i] && differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "of " << bench.size() << " pixels of frame " << shown.frame
                             << " at " << shown.width << " x " << shown.height << "; first at ("
                             << first % shown.width << ", " << first / shown.width << ")";
  }
}

TEST(BrowserPage, AClickOnTheCourseKnobTurnsTheCourseByItsStep) {
  CORVANE_NEED_CHROMIUM(chromium);
  RunningService running;
  HeadlessChromium browser(*chromium);
  const auto page = browser.open(page_url(running), kLaptop);
  ASSERT_TRUE(wait_for_picture(*page, seconds(20)));
  const std::optional<PagePoint> knob = course_knob_turning_up(*page);
  ASSERT_TRUE(knob);
  const json before = status(running);
  const CanvasPixels pixels_before = canvas_pixels(*page);
  page->click(knob->x, knob->y);
  json after;
  for (int i = 0; i < 100; ++i) {
    after = status(running);
    if (after["events"]["sent"] != before["events"]["sent"]) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(after["events"]["sent"], before["events"]["sent"].get<int>() + 1);
  EXPECT_EQ(after["events"]["last"]["event"], host::kEventCourse);
  const double course = before["inputs"]["token_45"];
  EXPECT_EQ(after["inputs"]["token_45"], std::fmod(course + 10, 360));
  // The frames after the click show it: the course pointer and the COURSE digits of that
  // HSI. Nothing else changes the picture, and frames come only when something changed.
  ASSERT_TRUE(
      page->wait_for("corvane.frame > " + std::to_string(pixels_before.frame), seconds(10)));
  const CanvasPixels pixels_after = canvas_pixels(*page);
  size_t changed = 0;
  for (size_t i = 0; i < pixels_after.pixels.size(); ++i) {
    changed += pixels_after.pixels[i] != pixels_before.pixels[i];
  }
  EXPECT_GT(changed, 100u);
}

// Once no frame has changed the page's picture while the host ran a good many, it is to the
// bit the whole picture that a client opened then at the page's scale is sent. (The host's
// own count, not the wall clock: a host slowed down, under the sanitizers and other tests,
// may still be changing the picture after half a second without a frame.)
void expect_whole_picture_once_settled(BrowserPage& page, const RunningService& running) {
  constexpr int kQuietHostFrames = 12;
  int shown = page.evaluate("corvane.frame");
  int since = status(running)["frame"];
  for (int look = 0; look < 120; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const int now = page.evaluate("corvane.frame");
    const int host = status(running)["frame"];
    if (now != shown) {
      shown = now;
      since = host;
    } else if (host - since >= kQuietHostFrames) {
      break;
    }
  }
  const CanvasPixels built = canvas_pixels(page);
  TestSocket fresh(running.service.port());
  fresh.send_text("view " + page.evaluate("sentScale.toFixed(3)").get<std::string>());
  DecodedPicture whole;
  while (whole.width != built.width || whole.height != built.height) {
    const std::optional<SocketMessage> message = fresh.read();
    ASSERT_TRUE(message) << "no whole picture of the page's size came";
    if (is_picture_or_frame(message->bytes)) whole.apply(message->bytes);
  }
  size_t differing = 0;
  for (size_t i = 0; i < built.pixels.size(); ++i) differing += built.pixels[i] != whole.pixels[i];
  EXPECT_EQ(differing, 0u) << "of " << built.pixels.size() << " pixels of frame " << built.frame;
}

TEST(BrowserPage, APageBuiltFromChangesShowsTheWholePicture) {
  CORVANE_NEED_CHROMIUM(chromium);
  RunningService running;
  HeadlessChromium browser(*chromium);
  const auto page = browser.open(page_url(running), kLaptop);
  ASSERT_TRUE(wait_for_picture(*page, seconds(20)));
  const std::optional<PagePoint> knob = course_knob_turning_up(*page);
  ASSERT_TRUE(knob);
  // Three turns of the course, each changing the tiles of its pointer and digits.
  for (int i = 0; i < 3; ++i) {
    const int frame = page->evaluate("corvane.frame");
    page->click(knob->x, knob->y);
    ASSERT_TRUE(page->wait_for("corvane.frame > " + std::to_string(frame), seconds(10)));
  }
  EXPECT_GT(page->evaluate("corvane.tileChanges"), 0) << "the clicks sent no changes";
  expect_whole_picture_once_settled(*page, running);
}

// The page composites only the boxes that changed between scenes; on the demo, where
// cards, balls and needles move in every frame, that stays what compositing the newest
// scene afresh gives.
TEST(BrowserPage, CompositesWhatChangedAsItWouldAfresh) {
  CORVANE_NEED_CHROMIUM(chromium);
  live::LiveOptions demo = project_panel();
  demo.scenario = CORVANE_SOURCE_DIR "/scenarios/demo.json";
  RunningService running(demo);
  HeadlessChromium browser(*chromium);
  const auto page = browser.open(page_url(running), kTablet);
  ASSERT_TRUE(wait_for_picture(*page, seconds(20)));
  const int first = page->evaluate("corvane.frame");
  ASSERT_TRUE(page->wait_for("corvane.frame > " + std::to_string(first + 30), seconds(20)));
  const json same = page->evaluate(R"((() => {
    const fresh = new Uint32Array(picture.composited.length);
    compositeScene(picture.scene, null, fresh, scenePictures);
    let differing = 0;
    for (let i = 0; i < fresh.length; ++i) differing += fresh[i] !== picture.composited[i];
    return differing;
  })())");
  EXPECT_EQ(same, 0) << "pixels composited otherwise than afresh";
}

// A server that goes away shows the banner; one started again on the same port is found again
// by itself, and its panel is shown to the bit: here the same panel in a day tint of its own,
// so that the same scene names pictures of other pixels by the same numbers.
TEST(BrowserPage, ShowsABannerWhileTheServerIsAwayAndTheNextServersPanelAfter) {
  CORVANE_NEED_CHROMIUM(chromium);
  // A port below the system's ephemeral ones, which the other tests' servers are given: while
  // this server is away no other can take its port and be found by the page instead.
  std::unique_ptr<RunningService> first;
  uint16_t port = 0;
  for (int k = 0; !first; ++k) {
    port = uint16_t(kFirstOwnPort + (getpid() * 7 + k) % kOwnPorts);
    try {
      first = std::make_unique<RunningService>(project_panel(), serve::AccessRules{}, port);
    } catch (const std::runtime_error&) {
      ASSERT_LT(k, 100) << "no port of " << kFirstOwnPort << " and on is free";
    }
  }
  HeadlessChromium browser(*chromium);
  const auto page = browser.open(page_url(*first), kLaptop);
  ASSERT_TRUE(wait_for_picture(*page, seconds(20)));
  first.reset();
  ASSERT_TRUE(page->wait_for("!corvane.connected && !banner.hidden", seconds(10)));
  const int shown_before = page->evaluate("corvane.framesShown");
  EXPECT_NE(page->evaluate("banner.textContent").get<std::string>().find("gone away"),
            std::string::npos);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("corvane-tinted-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ifstream project(CORVANE_SOURCE_DIR "/panels/panel.cfg");
  std::ofstream(folder / "panel.cfg") << project.rdbuf() << "\n[Color]\nDay=200,220,255\n";
  live::LiveOptions tinted = project_panel();
  tinted.panel = (folder / "panel.cfg").string();
  const RunningService second(tinted, {}, port);
  ASSERT_TRUE(
      page->wait_for("corvane.connected && banner.hidden && corvane.setups === 2", seconds(20)));
  // The new server's first frame drawn: until then the page shows the last server's.
  ASSERT_TRUE(page->wait_for("corvane.framesShown > " + std::to_string(shown_before), seconds(30)));
  expect_whole_picture_once_settled(*page, second);
  std::filesystem::remove_all(folder);
}

// A designer's edit that cannot be shown is said on the banner over the last good panel; the
// edit that mends it takes the banner away and is shown to the bit.
TEST(BrowserPage, ABrokenEditIsSaidOnTheBannerAndTheMendedPanelShown) {
  CORVANE_NEED_CHROMIUM(chromium);
  const DesignerFolder aircraft("page-edits", 10, {60, 60, 60});
  live::LiveOptions panel = project_panel();
  panel.panel = aircraft.panel().string();
  RunningService running(panel);
  HeadlessChromium browser(*chromium);
  const auto page = browser.open(page_url(running), kLaptop);
  ASSERT_TRUE(wait_for_picture(*page, seconds(20)));
  aircraft.save_panel(DesignerFolder::kBrokenPanel);
  ASSERT_TRUE(page->wait_for("!banner.hidden", seconds(20)));
  const std::string said = page->evaluate("banner.textContent");
  EXPECT_NE(said.find("no window to draw"), std::string::npos) << said;
  EXPECT_NE(said.find("The last good panel is shown."), std::string::npos) << said;
  aircraft.save_panel(DesignerFolder::panel_text(250));
  ASSERT_TRUE(page->wait_for("banner.hidden && corvane.setups === 2", seconds(20)));
  expect_whole_picture_once_settled(*page, running);
}

TEST(BrowserPage, ATapOnAnRmiKnobPlaysTheModulesClick) {
  CORVANE_NEED_CHROMIUM(chromium);
  RunningService running;
  HeadlessChromium browser(*chromium);
  const auto page = browser.open(page_url(running), kTablet);
  ASSERT_TRUE(wait_for_picture(*page, seconds(20)));
  const std::optional<PagePoint> knob = region_point(*page, "", live::kCursorHand, 0.5);
  ASSERT_TRUE(knob);
  page->tap(knob->x, knob->y);
  EXPECT_TRUE(page->wait_for("corvane.soundsStarted === 1", seconds(10)))
      << page->evaluate("JSON.stringify(corvane)");
  EXPECT_EQ(page->evaluate("corvane.soundsMissed"), 0);
  EXPECT_EQ(page->evaluate("audio.state"), "running");
}

}  // namespace
}  // namespace serve_test
