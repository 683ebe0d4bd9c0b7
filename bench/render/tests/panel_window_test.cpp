// Drawing a panel window as aircraft define it: the background picture stretched over the
// window's colour, the placeholders of gauges the bench cannot run, the [Color] tints at
// night, and a chosen window of a real-style panel rendered end to end.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/picture/dib_decoder.h"
#include "bench/render/panel_renderer.h"
#include "bench/run/render_job.h"
#include "bench/tests/support/pixels.h"
#include "bench/tests/support/test_dib.h"

using layout::PanelColour;
using layout::PanelLayout;
using layout::PlacementStatus;

namespace {

namespace fs = std::filesystem;

const Rgb kRed = {200, 0, 0};
const Rgb kGreen = {0, 200, 0};
const Rgb kWhite = {250, 250, 250};
constexpr PanelColour kWindowBlue = {0, 0, 200};

// Draws the layout, which places no gauge of the module, on a canvas of its size.
std::unique_ptr<Canvas> draw(const PanelLayout& layout, host::PanelLight light) {
  auto canvas = std::make_unique<Canvas>(layout.width, layout.height);
  TestPictures pictures;
  render::GaugeRenderer renderer(pictures.source());
  render::draw_panel(canvas->context(), layout, {}, renderer, light);
  cairo_surface_flush(canvas->surface());
  return canvas;
}

// A 40 x 10 window over a 4 x 1 picture: red, green, black (clear), white.
PanelLayout striped_window() {
  PanelLayout layout;
  layout.width = 40;
  layout.height = 10;
  layout.background_colour = kWindowBlue;
  constexpr int kStripes[] = {1, 2, 0, 3};  // palette indices, left to right
  layout.background = picture::decode_dib(make_dib(
      {4, 1, 8, false, {kBlack, kRed, kGreen, kWhite}, [&](int x, int) { return kStripes[x]; }}));
  return layout;
}

// Within the blend of a stretched picture's neighbouring pixels.
void expect_near(const Canvas& canvas, int x, int y, Rgb expected) {
  EXPECT_TRUE(near(canvas.at(x, y), expected, 12))
      << "(" << x << "," << y << ") is " << describe(canvas.at(x, y)) << ", expected "
      << describe(expected);
}

TEST(PanelWindow, TheBackgroundIsStretchedOverTheWindowsColourItsBlackClear) {
  const auto day = draw(striped_window(), host::PanelLight::kDay);
  expect_near(*day, 5, 5, kRed);
  expect_near(*day, 15, 5, kGreen);
  expect_near(*day, 25, 5, {0, 0, 200});
  expect_near(*day, 35, 5, kWhite);
}

TEST(PanelWindow, AtNightTheFilesNightColourTintsTheBackgroundAndItsColour) {
  PanelLayout layout = striped_window();
  layout.colours.night = PanelColour{255, 128, 0};
  const auto night = draw(layout, host::PanelLight::kNight);
  expect_near(*night, 5, 5, {200, 0, 0});
  expect_near(*night, 15, 5, {0, 100, 0});
  expect_near(*night, 25, 5, {0, 0, 0});
  expect_near(*night, 35, 5, {250, 125, 0});
  layout.colours = {};  // without [Color]: darkened like an unlit element
  expect_near(*draw(layout, host::PanelLight::kNight), 35, 5, {55, 55, 55});
}

constexpr Rgb kOtherEdge = {214, 170, 60};
constexpr Rgb kUnknownEdge = {220, 70, 60};
constexpr Rgb kInvalidEdge = {170, 110, 220};

TEST(PanelWindow, APlaceholderIsABoxOfItsSizeEdgedByWhatItStandsFor) {
  PanelLayout layout;
  layout.width = 300;
  layout.height = 100;
  layout.background_colour = PanelColour{0, 0, 0};
  layout.placeholders = {
      {"Kestrel", "Clock", PlacementStatus::kOtherModule, 10, 10, 80, 60, true, true},
      {"corvane", "adi3", PlacementStatus::kUnknownGauge, 110, 10, 80, 60, true, true},
      {"corvane", "rmi", PlacementStatus::kInvalid, 210, 10, 80, 60, true, true}};
  const auto canvas = draw(layout, host::PanelLight::kDay);
  expect_near(*canvas, 11, 40, kOtherEdge);
  expect_near(*canvas, 111, 40, kUnknownEdge);  // a gauge corvane lacks
  expect_near(*canvas, 211, 40, kInvalidEdge);  // a second placement of a gauge
  expect_near(*canvas, 218, 16, kInvalidEdge);  // crossed out
  expect_near(*canvas, 20, 66, {24, 26, 30});   // the box's dark fill over black
  expect_near(*canvas, 5, 40, {0, 0, 0});       // nothing outside the box
  expect_near(*canvas, 95, 40, {0, 0, 0});
  for (int left : {10, 110, 210}) {
    double text = 0;
    for (int x = left + 10; x < left + 70; ++x) {
      for (int y = 25; y < 55; ++y) text += canvas->at(x, y).r > 230 ? 1 : 0;
    }
    EXPECT_GT(text, 30) << "the names are written in the box at " << left << ": "
                        << canvas->save("placeholder");
  }
}

// An edge whose place is a guess is dashed: the bottom one of a box of unknown height, the
// right one of a box of unknown width; the edges the line fixes are solid.
TEST(PanelWindow, APlaceholdersGuessedEdgesAreDashed) {
  PanelLayout layout;
  layout.width = 200;
  layout.height = 60;
  layout.background_colour = PanelColour{0, 0, 0};
  layout.placeholders = {
      {"Kestrel", "Oil", PlacementStatus::kOtherModule, 10, 10, 80, 40, true, false},
      {"Kestrel", "Fuel", PlacementStatus::kOtherModule, 110, 10, 64, 40, false, false}};
  const auto canvas = draw(layout, host::PanelLight::kDay);
  // The share of edge-coloured pixels along a line just inside an edge.
  const auto edge_share = [&](int x0, int y0, int x1, int y1) {
    int edge = 0, all = 0;
    for (int x = x0, y = y0; x <= x1 && y <= y1; x += x0 < x1, y += y0 < y1, ++all) {
      edge += near(canvas->at(x, y), kOtherEdge) ? 1 : 0;
    }
    return double(edge) / all;
  };
  const struct {
    const char* edge;
    int x0, y0, x1, y1;
    bool dashed;
  } kEdges[] = {
      {"Oil top", 14, 11, 86, 11, false},     {"Oil left", 11, 14, 11, 46, false},
      {"Oil right", 88, 14, 88, 46, false},   {"Oil bottom", 14, 48, 86, 48, true},
      {"Fuel right", 172, 14, 172, 46, true}, {"Fuel bottom", 114, 48, 170, 48, true},
      {"Fuel left", 111, 14, 111, 46, false},
  };
  for (const auto& e : kEdges) {
    const double share = edge_share(e.x0, e.y0, e.x1, e.y1);
    if (e.dashed) {
      EXPECT_TRUE(share > 0.3 && share < 0.7)
          << e.edge << ": " << share << " " << canvas->save("placeholder_edges");
    } else {
      EXPECT_GT(share, 0.95) << e.edge << " " << canvas->save("placeholder_edges");
    }
  }
}

TEST(PanelWindow, RenderDrawsTheChosenWindowOfARealStylePanelAtItsSize) {
  const fs::path out = fs::temp_directory_path() / ("corvane-window-" + std::to_string(getpid()));
  run::RenderOptions options;
  options.scenario = CORVANE_SOURCE_DIR "/scenarios/preview.json";
  options.module = CORVANE_GAU_PATH;
  options.window.window = "window02";
  options.out = out.string();
  std::ostringstream progress;
  const run::RenderResult result = run_render(options, progress);
  ASSERT_EQ(result.frames_written, 2);
  cairo_surface_t* frame = cairo_image_surface_create_from_png((out / "frame_00000.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(frame), 620);
  EXPECT_EQ(cairo_image_surface_get_height(frame), 300);
  const Canvas canvas(frame);
  expect_near(canvas, 600, 290, {70, 76, 84});   // the window's background colour
  expect_near(canvas, 401, 60, {214, 170, 60});  // Kestrel!Airspeed's placeholder edge
  EXPECT_NE(progress.str().find("panel.cfg:22: module \"Kestrel\" is in none of the gauges "
                                "folders"),
            std::string::npos)
      << progress.str();
  fs::remove_all(out);
}

// A scenario written for its own panel, played on another: its clicks on gauges the chosen
// window lacks are left out with a warning, not a refusal of the run.
TEST(PanelWindow, OnAnotherPanelAScenariosClicksOffTheWindowAreLeftOut) {
  const fs::path dir = fs::temp_directory_path() / ("corvane-clicks-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "s.json") << R"({"frame_rate": 10, "duration": 0.3, "png_every": 3,
    "events": [ { "time": 0.1, "click": { "gauge": "rmi", "x": 30, "y": 180 } } ] })";
  run::RenderOptions options;
  options.scenario = (dir / "s.json").string();
  options.module = CORVANE_GAU_PATH;
  options.panel = CORVANE_SOURCE_DIR "/panels/preview/Aircraft/Corvane Twin/panel/panel.cfg";
  options.window.window = "Window02";
  options.out = (dir / "out").string();
  std::ostringstream progress;
  EXPECT_EQ(run::run_render(options, progress).frames_written, 1);
  EXPECT_NE(progress.str().find("s.json:2: click on gauge \"rmi\", which is not in this window; "
                                "left out"),
            std::string::npos)
      << progress.str();
  // On the panel the scenario is written for, named another way, such a click is refused.
  std::ofstream(dir / "s.json") << R"({"frame_rate": 10, "duration": 0.3,
    "events": [ { "time": 0.1, "click": { "gauge": "adi3", "x": 1, "y": 1 } } ] })";
  options.panel = CORVANE_SOURCE_DIR "/panels/../panels/panel.cfg";
  options.window.window.reset();
  std::ostringstream quiet;
  EXPECT_THROW(run::run_render(options, quiet), std::runtime_error);
  fs::remove_all(dir);
}

// Any window of any panel can be previewed: one without a size at the extent of its gauges,
// one without a corvane gauge with its placeholders alone.
TEST(PanelWindow, RenderDrawsWindowsWithoutASizeOrWithoutACorvaneGauge) {
  const fs::path dir =
      fs::temp_directory_path() / ("corvane-any-window-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "panel.cfg") << "[Window00]\nsize_mm=300,200\n"
                                      "gauge00=Kestrel!Airspeed, 10, 10, 100, 100\n"
                                      "[VCockpit01]\nsize_mm=0,0\ntexture=$VC01\n"
                                      "gauge00=corvane!rmi, 0, 0\n";
  std::ofstream(dir / "s.json") << R"({"frame_rate": 10, "duration": 0.1})";
  const struct {
    const char* window;
    int width, height;
    const char* message;
  } cases[] = {
      {"Window00", 300, 200, "panel.cfg:3: module \"Kestrel\" is in none of the gauges folders"},
      {"VCockpit01", 236, 212,
       "panel.cfg:4: [VCockpit01] is drawn at the extent of its gauges' places, 236 x 212"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    run::RenderOptions options;
    options.scenario = (dir / "s.json").string();
    options.module = CORVANE_GAU_PATH;
    options.panel = (dir / "panel.cfg").string();
    options.window.window = c.window;
    options.out = (dir / c.window).string();
    std::ostringstream progress;
    ASSERT_EQ(run::run_render(options, progress).frames_written, 1);
    EXPECT_NE(progress.str().find(c.message), std::string::npos) << progress.str();
    cairo_surface_t* frame =
        cairo_image_surface_create_from_png((dir / c.window / "frame_00000.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_width(frame), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(frame), c.height);
    cairo_surface_destroy(frame);
  }
  fs::remove_all(dir);
}

}  // namespace
