// A panel.cfg window resolved against the module: sizes and scales, placeholders for the
// gauges of other modules, those the module lacks and a second placement of a gauge in a
// window, each of its size or of a guess kept inside the window.
#include <gtest/gtest.h>

#include <tuple>

#include "bench/host/host_session.h"
#include "bench/layout/panel_layout.h"
#include "bench/tests/support/rendered_panel.h"

using host::HostSession;

namespace layout {
namespace {

class PanelLayoutTest : public testing::Test {
 protected:
  PanelLayout resolve(const char* text) {
    const PanelConfig config = parse_panel_config(text, "p.cfg");
    return resolve_panel_layout(config, config.windows.at(0), "corvane", session_.linkage(),
                                artwork_pictures());
  }
  HostSession session_{host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH)};
};

TEST_F(PanelLayoutTest, AGaugeIsScaledToTheWidthAndHeightItIsGiven) {
  const PanelLayout layout = resolve(
      "[Window00]\nsize_mm=800,600\n"
      "gauge00=corvane!adi1, 10, 20\n"
      "gauge01=CORVANE!hsi1, 200, 0, 170\n"
      "gauge02=corvane!rmi, 400, 300, 118, 53\n");
  EXPECT_EQ(layout.width, 800);
  EXPECT_EQ(layout.height, 600);
  ASSERT_EQ(layout.gauges.size(), 3u);
  const struct {
    const char* name;
    double x, y, scale_x, scale_y;
    int width, height;
  } expected[] = {{"adi1", 10, 20, 1.0, 1.0, 179, 202},
                  {"hsi1", 200, 0, 0.5, 0.5, 170, 193},    // 340 x 385 at half size
                  {"rmi", 400, 300, 0.5, 0.25, 118, 53}};  // 236 x 212 to 118 x 53
  for (size_t i = 0; i < 3; ++i) {
    const PlacedGauge& g = layout.gauges[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(g.name, expected[i].name);
    EXPECT_EQ(g.x, expected[i].x);
    EXPECT_EQ(g.y, expected[i].y);
    EXPECT_DOUBLE_EQ(g.scale_x, expected[i].scale_x);
    EXPECT_DOUBLE_EQ(g.scale_y, expected[i].scale_y);
    EXPECT_EQ(g.width, expected[i].width);
    EXPECT_EQ(g.height, expected[i].height);
  }
  EXPECT_TRUE(layout.warnings.empty());
}

// Each row one gauge line of an 800 x 600 window and the placeholder that stands for it.
TEST_F(PanelLayoutTest, GaugesTheBenchCannotRunArePlaceholdersOfTheirSizeOrAGuessInside) {
  // clang-format off
  const struct {
    const char* line;
    PlacementStatus status;
    int x, y, width, height;
    bool width_known, height_known;
  } kCases[] = {
      {"cessna!clock, 0, 0, 80, 60",     PlacementStatus::kOtherModule,  0,   0,   80,  60,  true,  true},
      {"corvane!adi3, 300, 10, 50",      PlacementStatus::kUnknownGauge, 300, 10,  50,  40,  true,  false},
      {"cessna!ball, 9, 9",              PlacementStatus::kOtherModule,  9,   9,   64,  40,  false, false},
      {"cessna!lever, 10, 400, , 70",    PlacementStatus::kOtherModule,  10,  400, 64,  70,  false, true},
      // A guess keeps inside the window while the room left holds the label, not beyond.
      {"cessna!dial, 100, 570, 300",     PlacementStatus::kOtherModule,  100, 570, 300, 30,  true,  false},
      {"cessna!flap, 750, 300",          PlacementStatus::kOtherModule,  750, 300, 50,  40,  false, false},
      {"cessna!trim, 790, 595",          PlacementStatus::kOtherModule,  790, 595, 24,  24,  false, false},
      {"cessna!gone, 900, 700",          PlacementStatus::kOtherModule,  900, 700, 24,  24,  false, false},
  };
  // clang-format on
  std::string text = "[Window00]\nsize_mm=800,600\ngauge00=corvane!coord2, 5, 5\n";
  for (size_t i = 0; i < std::size(kCases); ++i) {
    text += "gauge" + std::to_string(i + 1) + "=" + kCases[i].line + "\n";
  }
  const PanelLayout layout = resolve(text.c_str());
  ASSERT_EQ(layout.gauges.size(), 1u);
  EXPECT_EQ(layout.gauges[0].name, "coord2");
  ASSERT_EQ(layout.placeholders.size(), std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const auto& want = kCases[i];
    const Placeholder& p = layout.placeholders[i];
    SCOPED_TRACE(want.line);
    EXPECT_EQ(std::string(want.line).rfind(p.module + "!" + p.gauge + ",", 0), 0u);
    EXPECT_EQ(p.status, want.status);
    EXPECT_EQ(std::make_tuple(p.x, p.y, p.width, p.height),
              std::make_tuple(want.x, want.y, want.width, want.height));
    EXPECT_EQ(std::make_pair(p.width_known, p.height_known),
              std::make_pair(want.width_known, want.height_known));
  }
  std::string warnings;
  for (const std::string& w : layout.warnings) warnings += w + "\n";
  EXPECT_NE(warnings.find("p.cfg:4: module \"cessna\" is in none of the gauges folders"),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("p.cfg:5: gauge2: corvane has no gauge \"adi3\" (it has adi1, adi2, "
                          "hsi1, hsi2, coord1, coord2, rmi)"),
            std::string::npos)
      << warnings;
}

// The first placement of a gauge in a window runs; a second is an invalid placeholder of the
// size it would have had, with a warning naming both lines. In another window it runs again.
TEST_F(PanelLayoutTest, AGaugeRunsOnceInAWindowAndASecondPlacementStandsIn) {
  const char* text =
      "[Window00]\nsize_mm=800,600\ngauge00=corvane!rmi, 0, 0\ngauge01=corvane!hsi1, 0, 0\n"
      "gauge02=corvane!RMI, 300, 200, 118\n"
      "[Window01]\nsize_mm=800,600\ngauge00=corvane!rmi, 1, 1, , 106\n";
  const PanelLayout first = resolve(text);
  ASSERT_EQ(first.gauges.size(), 2u);
  EXPECT_EQ(first.gauges[0].name, "rmi");
  EXPECT_EQ(std::make_pair(first.gauges[0].x, first.gauges[0].y), std::make_pair(0.0, 0.0));
  ASSERT_EQ(first.placeholders.size(), 1u);
  const Placeholder& twice = first.placeholders[0];
  EXPECT_EQ(twice.status, PlacementStatus::kInvalid);
  EXPECT_EQ(std::make_tuple(twice.gauge, twice.x, twice.y, twice.width, twice.height),
            std::make_tuple("RMI", 300, 200, 118, 106));  // 236 x 212 at half size
  EXPECT_TRUE(twice.width_known && twice.height_known);
  ASSERT_EQ(first.warnings.size(), 1u);
  EXPECT_EQ(first.warnings[0],
            "p.cfg:5: gauge02: corvane!RMI stands in [Window00] already, on line 3; the bench "
            "runs a gauge once in a window and draws this one as a placeholder");

  const PanelConfig config = parse_panel_config(text, "p.cfg");
  const PanelLayout second = resolve_panel_layout(config, config.windows.at(1), "corvane",
                                                  session_.linkage(), artwork_pictures());
  ASSERT_EQ(second.gauges.size(), 1u);
  EXPECT_EQ(second.gauges[0].name, "rmi");
  EXPECT_TRUE(second.placeholders.empty());
}

TEST_F(PanelLayoutTest, AHeightAloneScalesTheWidthAlike) {
  const PanelLayout layout =
      resolve("[Window00]\nsize_mm=800,600\ngauge00=corvane!rmi, 0, 0, , 106\n");
  ASSERT_EQ(layout.gauges.size(), 1u);
  EXPECT_DOUBLE_EQ(layout.gauges[0].scale_x, 0.5);  // 236 x 212 to 118 x 106
  EXPECT_DOUBLE_EQ(layout.gauges[0].scale_y, 0.5);
  EXPECT_EQ(layout.gauges[0].width, 118);
}

TEST_F(PanelLayoutTest, TheShippedPanelPlacesAllSevenGaugesInsideItsWindowWithoutOverlap) {
  const PanelConfig config = read_panel_config(CORVANE_SOURCE_DIR "/panels/panel.cfg");
  const PanelLayout layout = resolve_panel_layout(
      config, panel_window(config, "Window00"), "corvane", session_.linkage(), artwork_pictures());
  ASSERT_EQ(layout.gauges.size(), 7u);
  EXPECT_TRUE(layout.warnings.empty());
  for (size_t i = 0; i < layout.gauges.size(); ++i) {
    const PlacedGauge& a = layout.gauges[i];
    EXPECT_GE(a.x, 0) << a.name;
    EXPECT_GE(a.y, 0) << a.name;
    EXPECT_LE(a.x + a.width, layout.width) << a.name;
    EXPECT_LE(a.y + a.height, layout.height) << a.name;
    for (size_t j = i + 1; j < layout.gauges.size(); ++j) {
      const PlacedGauge& b = layout.gauges[j];
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

// A window whose size cannot be known is drawn as far as its gauges' places reach (a gauge's
// own size where its line gives none, or 0; a placeholder's where it is unknown), keeping a
// side size_mm gives; the warning names the window's line.
TEST_F(PanelLayoutTest, AWindowWithoutASizeIsDrawnAtTheExtentOfItsGauges) {
  const struct {
    const char* name;
    const char* text;
    int width, height;
    const char* warning;
  } cases[] = {
      {"size_mm with one value and no background found",
       "[Window00]\nfile=missing.bmp\nsize_mm=1024\n"
       "gauge00=corvane!adi1, 10, 20\ngauge01=Kestrel!Clock, 300, 400, 100, 100\n",
       1024, 500, "p.cfg:1: [Window00] is drawn at the extent of its gauges' places, 1024 x 500"},
      {"a virtual cockpit with size_mm=0,0",
       "[VCockpit01]\nsize_mm=0,0\ntexture=$VC01\n"
       "gauge00=corvane!hsi1, 0, 0, 0, 0\ngauge01=Turbofan!N1, 400, 10\n",
       464, 385, "p.cfg:1: [VCockpit01] is drawn at the extent of its gauges' places, 464 x 385"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PanelLayout layout = resolve(c.text);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.gauges.size() + layout.placeholders.size(), 2u);
    ASSERT_FALSE(layout.warnings.empty());
    EXPECT_EQ(layout.warnings.back(), c.warning);
  }
  for (const char* nothing :
       {"[Window00]\nsize_mm=300\n", "[Window00]\ngauge00=Kestrel!Clock, -200, -200, 100, 100\n"}) {
    SCOPED_TRACE(nothing);
    try {
      resolve(nothing);
      ADD_FAILURE() << "drew a window of no size";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what())
                    .find("p.cfg:1: [Window00] has no size, and no gauge in it to take one from"),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace layout
