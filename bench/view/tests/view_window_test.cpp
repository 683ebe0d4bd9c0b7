// The viewer as a user meets it, under Xvfb: real X pointer and key events on its window.
// A click on the upper-right quarter of hsi1's course knob and one on the RMI's left knob
// must move the course counters by 10 and turn the knob, as seen in the window's
// screenshot, and the click must be played through the DirectSound stand-in.
//
// The screenshots are compared region by region with two others of the same window: one of
// the same start without clicks (course 250, the knob facing the centre), and one that
// starts at course 260 with the knob turned by the scenario's own click. Needs DISPLAY (ctest
// runs it under xvfb-run) and xdotool.
//
// Beside them: the viewer under each kind of display its users have (none, as over SSH; one
// that is not there; the user's own SDL driver), the panel's half of a small window, and a
// designer's edits of a panel of their own shown in the running window.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/handles/cairo_handles.h"
#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"
#include "bench/layout/panel_config.h"
#include "bench/layout/panel_layout.h"
#include "bench/host/module_file.h"
#include "bench/tests/support/damaged_gau.h"
#include "bench/run/picture_choice.h"
#include "bench/view/control_strip.h"
#include "bench/view/view_geometry.h"
#include "bench/tests/support/designer_folder.h"
#include "tests/support/child_process.h"

namespace view {
namespace {

namespace fs = std::filesystem;
using host::HostSession;
using host::SimState;
using layout::PanelConfig;
using layout::PanelLayout;
using layout::PlacedGauge;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr Size kWindow{1200, 800};  // asked for; not the panel's size, so it is scaled
constexpr int kFrames = 3;          // the first, then two after the clicks
const milliseconds kWindowWait = seconds(30);
const milliseconds kExitWait = seconds(60);
const milliseconds kToolWait = seconds(10);

const std::string kPanel = std::string(CORVANE_SOURCE_DIR) + "/panels/panel.cfg";

// The instruments' start: powered, lights off. The RMI's pointers point ahead, their tails
// between the knobs, so that their swing to a new source never crosses a knob.
std::string scenario_text(int course, bool rmi_left_knob_clicked) {
  std::ostringstream s;
  s << R"({ "name": "window test", "frame_rate": 18, "duration": 600,
  "initial": { "tokens": { "course": )"
    << course << R"(, "heading": 300, "heading_bug": 300,
                           "rmi_bearing_1": 0, "rmi_bearing_2": 330, "common_bearing": 30 },
               "named": { "Electricity": 1 } })";
  if (rmi_left_knob_clicked)
    s << R"(, "events": [ { "time": 0, "click": { "gauge": "rmi", "x": 30, "y": 182 } } ])";
  s << " }\n";
  return s.str();
}

struct Screenshot {
  explicit Screenshot(const fs::path& png)
      : surface(cairo_image_surface_create_from_png(png.c_str())) {}
  bool ok() const { return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface.get()); }
  int height() const { return cairo_image_surface_get_height(surface.get()); }
  uint32_t pixel(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(surface.get()) +
                      y * cairo_image_surface_get_stride(surface.get());
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
  handles::OwnedCairoSurface surface;
};

// Pixels of `box` (window pixels) that differ between two screenshots.
int differing_pixels(const Screenshot& a, const Screenshot& b, const Rect& box) {
  int count = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) count += a.pixel(x, y) != b.pixel(x, y);
  }
  return count;
}

std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ViewWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    dir_ = fs::path(CORVANE_VIEW_TEST_DIR);
    fs::remove_all(dir_);
    fs::create_directories(dir_);

    // Where things are in the window: the viewer's own layout rules for this window size.
    HostSession host(host::open_module_file(CORVANE_GAU_PATH));
    const std::unique_ptr<picture::PictureSource> pictures =
        run::choose_pictures(host.module(), std::nullopt);
    const PanelConfig config = layout::read_panel_config(kPanel);
    const PanelLayout layout = resolve_panel_layout(config, panel_window(config, "Window00"),
                                                    "corvane", host.linkage(), *pictures);
    panel_size_ = {layout.width, layout.height};
    view_ = geometry_for(kWindow);
    for (const PlacedGauge& g : layout.gauges) placed_.push_back(g);

    // The X server starts its pointer in the middle of the screen, over the window: a window
    // that runs slowly (a busy machine, the sanitizers) would show the tooltip of whatever
    // lies under it in a screenshot that should have none.
    move_pointer_off_the_window();
  }

  int strip_height(int window_width) const {
    SimState sim;
    host::PanelLight light = host::PanelLight::kDay;
    live::AircraftControls controls(sim, light);
    return ControlStrip(controls).height(window_width, true);
  }
  ViewGeometry geometry_for(Size window) const {
    return view_geometry(window, panel_size_, strip_height(window.width));
  }
  // The window the viewer opens without --size on a screen larger than it.
  Size opening_size() const {
    return default_window_size(panel_size_, strip_height(panel_size_.width), {1 << 14, 1 << 14});
  }

  const PlacedGauge& gauge(const std::string& name) const {
    for (const PlacedGauge& g : placed_) {
      if (g.name == name) return g;
    }
    throw std::invalid_argument(name);
  }
  // The window pixel over the middle of a gauge pixel.
  std::pair<int, int> window_pixel(const std::string& name, int gx, int gy) const {
    const PlacedGauge& g = gauge(name);
    const PanelPoint p =
        view_.to_window(g.x + (gx + 0.5) * g.scale_x, g.y + (gy + 0.5) * g.scale_y);
    return {int(p.x), int(p.y)};
  }
  // The window pixels that lie wholly inside a box of gauge pixels.
  Rect window_box(const std::string& name, const Rect& in_gauge) const {
    const PlacedGauge& g = gauge(name);
    const PanelPoint a =
        view_.to_window(g.x + in_gauge.x * g.scale_x, g.y + in_gauge.y * g.scale_y);
    const PanelPoint b = view_.to_window(g.x + (in_gauge.x + in_gauge.width) * g.scale_x,
                                         g.y + (in_gauge.y + in_gauge.height) * g.scale_y);
    const int x0 = int(std::ceil(a.x)), y0 = int(std::ceil(a.y));
    return {x0, y0, int(std::floor(b.x)) - x0, int(std::floor(b.y)) - y0};
  }

  fs::path write_scenario(const std::string& name, int course, bool clicked) {
    const fs::path file = dir_ / (name + ".json");
    std::ofstream(file) << scenario_text(course, clicked);
    return file;
  }
  std::vector<std::string> viewer(const std::string& name, const fs::path& scenario,
                                  const std::string& module = CORVANE_GAU_PATH) {
    return {CORVANE_BENCH,  "view",
            kPanel,         module,
            "--scenario",   scenario.string(),
            "--size",       std::to_string(kWindow.width) + "x" + std::to_string(kWindow.height),
            "--screenshot", (dir_ / (name + ".png")).string(),
            "--frames",     std::to_string(kFrames),
            "--sound-log",  (dir_ / (name + ".sounds")).string()};
  }
  // A corner of Xvfb's screen (1600 x 1200) that the window (1200 x 800, at the origin) misses.
  void move_pointer_off_the_window() { xdotool({"mousemove", "--sync", "1590", "1190"}); }
  void xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const CommandResult r = run_command(args, {.limit = kToolWait});
    ASSERT_EQ(r.status, 0) << testing::PrintToString(args) << r.errors;
  }

  // Starts the viewer paused and clicks at these window pixels, then runs the frames.
  void click_in_viewer(const std::vector<std::string>& command,
                       const std::vector<std::pair<int, int>>& pixels) {
    std::vector<std::string> paused = command;
    paused.push_back("--paused");
    ChildProcess child(paused);
    const CommandResult found = run_command(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(child.pid())},
        {.limit = kWindowWait});
    ASSERT_EQ(found.status, 0) << "the viewer's window did not appear";
    const std::string window = found.output.substr(0, found.output.find('\n'));
    for (const auto& [x, y] : pixels) {
      xdotool({"mousemove", "--window", window, "--sync", std::to_string(x), std::to_string(y)});
      xdotool({"click", "--window", window, "1"});
    }
    // Off the window, so no tooltip covers the panel, then the two frames that show the clicks.
    move_pointer_off_the_window();
    xdotool({"key", "--window", window, "period", "period"});
    ASSERT_EQ(child.wait_for_exit(kExitWait), 0);
  }

  fs::path dir_;
  Size panel_size_{0, 0};
  ViewGeometry view_;
  std::vector<PlacedGauge> placed_;
};

TEST_F(ViewWindowTest, ClicksOnTheHsiCourseKnobAndTheRmiKnobShowInTheWindowAndAreHeard) {
  // The two screenshots to compare with need no pointer: they run their frames and exit.
  // One window at a time: without a window manager they all open in the same place, and
  // the pointer's events go to the one on top. The second has no audio at all: its click
  // is still played through the stand-in, and only not heard.
  for (const auto& [name, course, clicked, audio] :
       {std::tuple{"unclicked", 250, false, "dummy"}, std::tuple{"expected", 260, true, "none"}}) {
    ChildProcess reference(viewer(name, write_scenario(name, course, clicked)),
                           {std::string("SDL_AUDIODRIVER=") + audio});
    ASSERT_EQ(reference.wait_for_exit(kExitWait), 0) << name;
  }

  // Upper-right quarter of the course knob, region (35,305,44,44), quarter (22,0,22,22), and
  // the RMI's left knob, (0,152,60,60).
  click_in_viewer(viewer("clicked", write_scenario("clicked", 250, false)),
                  {window_pixel("hsi1", 35 + 33, 305 + 11), window_pixel("rmi", 30, 182)});
  if (HasFatalFailure()) return;

  const Screenshot before(dir_ / "unclicked.png");
  const Screenshot after(dir_ / "clicked.png");
  const Screenshot wanted(dir_ / "expected.png");
  ASSERT_TRUE(before.ok() && after.ok() && wanted.ok());
  ASSERT_EQ(after.width(), kWindow.width);
  ASSERT_EQ(after.height(), kWindow.height);

  const struct {
    const char* what;
    const char* gauge;
    Rect box;  // gauge pixels
  } regions[] = {
      {"hsi1 course counter", "hsi1", {5, 5, 130, 70}},
      {"hsi2 course counter", "hsi2", {5, 5, 130, 70}},
      {"rmi left knob", "rmi", {0, 152, 60, 60}},
  };
  for (const auto& r : regions) {
    SCOPED_TRACE(r.what);
    const Rect box = window_box(r.gauge, r.box);
    EXPECT_GT(differing_pixels(before, after, box), 0) << "unchanged by the clicks";
    EXPECT_EQ(differing_pixels(wanted, after, box), 0)
        << "not as at course 260 with the knob turned";
  }
  // The right knob was not clicked.
  const Rect right_knob = window_box("rmi", {176, 152, 60, 60});
  EXPECT_EQ(differing_pixels(before, after, right_knob), 0);

  const std::vector<std::string> sounds = lines_of(dir_ / "clicked.sounds");
  ASSERT_EQ(sounds.size(), 1u) << "one click of the RMI knob";
  EXPECT_EQ(sounds[0],
            "frame 1 samples 1132 rate 22050 channels 1 bits 8 volume -1000 pan 0 "
            "frequency 0 flags 0");
  EXPECT_TRUE(lines_of(dir_ / "unclicked.sounds").empty());
  EXPECT_EQ(lines_of(dir_ / "expected.sounds").size(), 1u);
}

// The window's clicks take the run's one click path: on a module whose RMI knobs take no left
// click, though their handlers are there, a click on one neither turns nor sounds it.
TEST_F(ViewWindowTest, AClickOnAnActionThatTakesNoLeftClickIsNotPerformed) {
  DamagedGau unclickable;
  unclickable.clear_action_flags("rmi");
  const std::string module = unclickable.write();
  ChildProcess reference(viewer("untouched", write_scenario("untouched", 250, false), module),
                         {"SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(reference.wait_for_exit(kExitWait), 0);
  click_in_viewer(viewer("refused", write_scenario("refused", 250, false), module),
                  {window_pixel("rmi", 30, 182)});
  if (HasFatalFailure()) return;

  const Screenshot untouched(dir_ / "untouched.png");
  const Screenshot refused(dir_ / "refused.png");
  ASSERT_TRUE(untouched.ok() && refused.ok());
  EXPECT_EQ(differing_pixels(untouched, refused, window_box("rmi", {0, 152, 60, 60})), 0)
      << "the knob turned";
  EXPECT_TRUE(lines_of(dir_ / "refused.sounds").empty());
}

// The times `text` stands in `file`, as a program writes it.
size_t count_in(const fs::path& file, const std::string& text) {
  std::ifstream in(file);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t count = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
  return count;
}

// A designer's edits under a paused window, each saved as editors save and waited for in what
// the viewer says: the HSI moved, the background's colour changed, a line broken (the error
// said, the last good panel kept) and mended. Then the window draws the panel as a viewer
// opened on it afresh does, but for the course, which the knob turned before the edits.
TEST_F(ViewWindowTest, ADesignersEditsShowInTheRunningWindowAndTheKnobKeepsItsSetting) {
  constexpr int kHsiAt = 280;  // where the HSI ends, after a first move to 250
  const DesignerFolder aircraft("view-edits", 10, {60, 60, 60});
  const fs::path panel = aircraft.panel();
  const fs::path said = dir_ / "edits.stderr";
  const auto said_times = [&](const std::string& text, size_t times) {
    const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
    while (count_in(said, text) < times && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(50));
    }
    return count_in(said, text) >= times;
  };
  const std::string size = std::to_string(kWindow.width) + "x" + std::to_string(kWindow.height);
  const std::vector<std::string> edited = {CORVANE_BENCH,
                                           "view",
                                           panel.string(),
                                           CORVANE_GAU_PATH,
                                           "--size",
                                           size,
                                           "--paused",
                                           "--frames",
                                           "2",
                                           "--screenshot",
                                           (dir_ / "edited.png").string()};
  ChildProcess child(edited, {"SDL_AUDIODRIVER=dummy"}, said.string());
  const CommandResult found = run_command(
      {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(child.pid())},
      {.limit = kWindowWait});
  ASSERT_EQ(found.status, 0) << "the viewer's window did not appear";
  const std::string window = found.output.substr(0, found.output.find('\n'));

  using D = DesignerFolder;
  const ViewGeometry view =
      view_geometry(kWindow, {D::kWidth, D::kHeight}, strip_height(kWindow.width));
  const auto pixel_of = [&](double x, double y) {
    const PanelPoint p = view.to_window(x, y);
    return std::pair<std::string, std::string>{std::to_string(int(p.x)), std::to_string(int(p.y))};
  };
  // The upper right of the course knob, at the HSI's first place.
  const auto [knob_x, knob_y] = pixel_of(10 + 35 + 33.5, D::kHsiY + 305 + 11.5);
  xdotool({"mousemove", "--window", window, "--sync", knob_x, knob_y});
  xdotool({"click", "--window", window, "1"});
  move_pointer_off_the_window();

  const std::string read_again = "changed: the panel is read again\n";
  aircraft.save_panel(DesignerFolder::panel_text(250));
  ASSERT_TRUE(said_times(read_again, 1)) << "the HSI moved";
  aircraft.save_picture({30, 90, 200});
  ASSERT_TRUE(said_times(read_again, 2)) << "the background";
  aircraft.save_panel(DesignerFolder::kBrokenPanel);
  ASSERT_TRUE(said_times("no window to draw: the last good panel is shown\n", 1)) << "broken";
  aircraft.save_panel(DesignerFolder::panel_text(kHsiAt));
  ASSERT_TRUE(said_times(read_again, 4)) << "mended, the HSI moved on";
  xdotool({"key", "--window", window, "period"});
  ASSERT_EQ(child.wait_for_exit(kExitWait), 0);

  const CommandResult fresh =
      run_command({CORVANE_BENCH, "view", panel.string(), CORVANE_GAU_PATH, "--size", size,
                   "--frames", "2", "--screenshot", (dir_ / "fresh.png").string()},
                  {.limit = kExitWait, .environment = {"SDL_AUDIODRIVER=dummy"}});
  ASSERT_EQ(fresh.status, 0) << fresh.errors;
  const Screenshot after(dir_ / "edited.png");
  const Screenshot wanted(dir_ / "fresh.png");
  ASSERT_TRUE(after.ok() && wanted.ok());
  // The HSI at its last place, 310 x 370: its course counter shows the knob's turn.
  const auto window_box = [&](double x, double y, double w, double h) {
    const PanelPoint a = view.to_window(x, y);
    const PanelPoint b = view.to_window(x + w, y + h);
    return Rect{int(std::ceil(a.x)), int(std::ceil(a.y)), int(b.x - std::ceil(a.x)),
                int(b.y - std::ceil(a.y))};
  };
  EXPECT_GT(differing_pixels(after, wanted, window_box(kHsiAt + 5, D::kHsiY + 5, 130, 70)), 0)
      << "the course as the knob set it";
  const Rect panel_box = window_box(0, 0, D::kWidth, D::kHeight);
  const Rect hsi = window_box(kHsiAt, D::kHsiY, 310, 370);
  int elsewhere = 0;
  for (int y = panel_box.y; y < panel_box.y + panel_box.height; ++y) {
    for (int x = panel_box.x; x < panel_box.x + panel_box.width; ++x) {
      const bool in_hsi =
          x >= hsi.x - 1 && x <= hsi.x + hsi.width && y >= hsi.y - 1 && y <= hsi.y + hsi.height;
      elsewhere += !in_hsi && after.pixel(x, y) != wanted.pixel(x, y);
    }
  }
  EXPECT_EQ(elsewhere, 0) << "the panel outside the HSI as the edited file draws it";
  const PanelPoint bare = view.to_window(100, 200);  // where the HSI stood before
  EXPECT_EQ(after.pixel(int(bare.x), int(bare.y)), 0x1E5AC8u) << "the new background";
}

// What the viewer does under each display, as the user finds it on the terminal: at once
// one line where no window can be seen, a window or a screenshot where one can, and none of
// the libraries' own messages (ALSA's, without a sound card) unless asked for.
TEST_F(ViewWindowTest, EachDisplayGivesAWindowAScreenshotOrOneLineSayingWhatToDo) {
  const fs::path scenario = write_scenario("displays", 250, false);
  const std::vector<std::string> no_display = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  // clang-format off
  const struct {
    const char* what;
    std::vector<std::string> environment;  // "NAME" alone: unset
    bool screenshot;
    int status;
    const char* error;  // in the one line on stderr; nullptr: stderr stays empty
  } cases[] = {
    {"no display",                  no_display,                                 false, 1, "no display"},
    {"no display, a screenshot",    no_display,                                 true,  0, nullptr},
    {"a display that is not there", {"DISPLAY=:9999", "SDL_VIDEODRIVER"},       false, 1, "cannot open a window (DISPLAY=:9999)"},
    {"the user's own driver",       {"DISPLAY", "SDL_VIDEODRIVER=offscreen"},   false, 0, nullptr},
    {"a display, ALSA's messages",  {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER=alsa"}, true, 0, nullptr},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path png = dir_ / "display.png";
    fs::remove(png);
    std::vector<std::string> command = {CORVANE_BENCH,    "view",       kPanel,
                                        CORVANE_GAU_PATH, "--scenario", scenario.string(),
                                        "--frames",       "1"};
    if (c.screenshot) command.insert(command.end(), {"--screenshot", png.string()});
    const CommandResult r =
        run_command(command, {.limit = kExitWait, .environment = c.environment});
    EXPECT_EQ(r.status, c.status) << r.errors;
    if (c.error) {
      EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
      EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    } else {
      EXPECT_EQ(r.errors, "");
    }
    ASSERT_EQ(fs::exists(png), c.screenshot && c.status == 0);
    if (c.screenshot) {
      // The window opens at the panel's own size over its controls, offscreen too: Xvfb's
      // screen is larger than both, and the offscreen driver's made-up one is not fitted.
      const Screenshot shot(png);
      EXPECT_EQ(shot.width(), opening_size().width);
      EXPECT_EQ(shot.height(), opening_size().height);
    }
  }
}

// A window lower than the panel and its controls: the status line (the first row to span the
// window in one colour) lies at the viewer's own layout's place, at half the window or below,
// and the panel is drawn in the half above.
TEST_F(ViewWindowTest, InASmallWindowThePanelKeepsItsHalf) {
  constexpr Size kSmall{640, 480};
  const fs::path png = dir_ / "small.png";
  const CommandResult r =
      run_command({CORVANE_BENCH, "view", kPanel, CORVANE_GAU_PATH, "--scenario",
                   write_scenario("small", 250, false).string(), "--size", "640x480",
                   "--screenshot", png.string(), "--frames", "1"},
                  {.limit = kExitWait});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Screenshot shot(png);
  ASSERT_TRUE(shot.ok());
  ASSERT_EQ(shot.width(), kSmall.width);
  ASSERT_EQ(shot.height(), kSmall.height);

  const ViewGeometry small = geometry_for(kSmall);
  ASSERT_GE(2 * small.panel_area.height, kSmall.height);
  int status_line = -1;
  for (int y = 0; y < shot.height() && status_line < 0; ++y) {
    bool even = true;
    for (int x = 1; x < shot.width() && even; ++x) even = shot.pixel(x, y) == shot.pixel(0, y);
    if (even) status_line = y;
  }
  EXPECT_EQ(status_line, small.strip.y);

  // The panel's picture, not the band around it, fills the box it is drawn in.
  const PanelPoint a = small.to_window(0, 0);
  const PanelPoint b = small.to_window(panel_size_.width, panel_size_.height);
  const Rect drawn{int(std::ceil(a.x)), int(std::ceil(a.y)), int(b.x - std::ceil(a.x)),
                   int(b.y - std::ceil(a.y))};
  ASSERT_GE(drawn.height, kSmall.height / 2 - 1);
  const uint32_t band = shot.pixel(0, 0);
  int panel_pixels = 0;
  for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
    for (int x = drawn.x; x < drawn.x + drawn.width; ++x) panel_pixels += shot.pixel(x, y) != band;
  }
  EXPECT_GT(panel_pixels, drawn.width * drawn.height * 9 / 10);
}

}  // namespace
}  // namespace view
