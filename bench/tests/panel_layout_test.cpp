// A panel.cfg window resolved against the module: sizes and scales, placeholders for the
// gauges of other modules and those the module lacks, and a gauge placed twice in a window
// refused.
#include <gtest/gtest.h>

#include <tuple>

#include "bench/host/host_session.h"
#include "bench/layout/panel_layout.h"
#include "support/rendered_panel.h"

using host::HostSession;

namespace layout {
namespace {

// Resolves panel texts against the gauges the ELF build of the module really has, so the sizes
// expected below are those of its own artwork.
class PanelLayoutTest : public testing::Test {
 protected:
  // Takes the first window of the text. Parse errors and resolve errors both come out as
  // exceptions, and the messages name the file p.cfg.
  PanelLayout resolve(const char* text) {
    const PanelConfig config = parse_panel_config(text, "p.cfg");
    return resolve_panel_layout(config, config.windows.at(0), "corvane", session_.linkage(),
                                artwork_pictures());
  }
  HostSession session_{host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH)};
};

// Three ways of giving a size: none keeps the gauge's own, a width alone scales both sides alike,
// and both together scale each side by itself.
TEST_F(PanelLayoutTest, AGaugeIsScaledToTheWidthAndHeightItIsGiven) {
  const PanelLayout layout = resolve(
      "[Window00]\nsize_mm=800,600\n"
      "gauge00=corvane!adi1, 10, 20\n"
      "gauge01=CORVANE!hsi1, 200, 0, 170\n"
      "gauge02=corvane!rmi, 400, 300, 118, 53\n");
  EXPECT_EQ(layout.width, 800);
  EXPECT_EQ(layout.height, 600);
  ASSERT_EQ(layout.gauges.size(), 3u);
  // The hsi1 height is rounded: 385 at half size is 192.5, which gives 193. For the rmi, 118 / 236
  // is 0.5 across and 53 / 212 is 0.25 down, so it is drawn squashed.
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
    // CORVANE in the text finds the module given as corvane.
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

// A gauge that cannot be run does not fail the panel: it leaves the list of gauges, keeps its
// place as a placeholder and, for the two cases checked here, adds a warning. Placeholders stand
// in the order of their lines, so index 1 is gauge02 and index 2 is gauge03.
TEST_F(PanelLayoutTest, GaugesTheBenchCannotRunArePlaceholdersOfTheirSize) {
  const PanelLayout layout = resolve(
      "[Window00]\nsize_mm=800,600\n"
      "gauge00=cessna!clock, 0, 0, 80, 60\n"
      "gauge01=corvane!coord2, 5, 5\n"
      "gauge02=corvane!adi3, 300, 10, 50\n"
      "gauge03=cessna!ball, 9, 9\n");
  ASSERT_EQ(layout.gauges.size(), 1u);
  EXPECT_EQ(layout.gauges[0].name, "coord2");
  ASSERT_EQ(layout.placeholders.size(), 3u);
  const Placeholder& clock = layout.placeholders[0];
  EXPECT_EQ(clock.module + "!" + clock.gauge, "cessna!clock");
  EXPECT_EQ(clock.status, PlacementStatus::kOtherModule);
  EXPECT_EQ(std::make_tuple(clock.x, clock.y, clock.width, clock.height),
            std::make_tuple(0, 0, 80, 60));
  EXPECT_TRUE(clock.size_known);
  EXPECT_EQ(layout.placeholders[1].status, PlacementStatus::kUnknownGauge);
  EXPECT_EQ(layout.placeholders[1].width, 50);  // a width alone: a square, the height unknown
  EXPECT_FALSE(layout.placeholders[1].size_known);
  // With neither side given there is nothing to go by, and a fixed side is used.
  EXPECT_EQ(layout.placeholders[2].width, kUnknownPlaceholderSide);
  // Joined into one text, so the checks below do not depend on the order of the warnings.
  std::string warnings;
  for (const std::string& w : layout.warnings) warnings += w + "\n";
  EXPECT_NE(warnings.find("p.cfg:3: module \"cessna\" is in none of the gauges folders"),
            std::string::npos)
      << warnings;
  // The warning lists the gauges the module does have, which makes a mistyped name easy to put
  // right.
  EXPECT_NE(warnings.find("p.cfg:5: gauge02: corvane has no gauge \"adi3\" (it has adi1, adi2, "
                          "hsi1, hsi2, coord1, coord2, rmi)"),
            std::string::npos)
      << warnings;
}

// The rule against placing a gauge twice holds within one window. Window00 breaks it and Window01
// has the rmi again.
TEST_F(PanelLayoutTest, AGaugeStandsInSeveralWindowsButOnlyOnceInOne) {
  const char* text =
      "[Window00]\nsize_mm=8,6\ngauge00=corvane!rmi, 0, 0\ngauge01=corvane!hsi1, 0, 0\n"
      "gauge02=corvane!RMI, 9, 9\n"
      "[Window01]\nsize_mm=8,6\ngauge00=corvane!rmi, 1, 1, 0, 118\n";
  const PanelConfig config = parse_panel_config(text, "p.cfg");
  // The second window resolves although the first one, in the same configuration, would be
  // refused: only the window asked for is checked.
  const PanelLayout second = resolve_panel_layout(config, config.windows.at(1), "corvane",
                                                  session_.linkage(), artwork_pictures());
  ASSERT_EQ(second.gauges.size(), 1u);
  EXPECT_EQ(second.gauges[0].name, "rmi");
  try {
    resolve(text);
    ADD_FAILURE() << "drew rmi twice in one window";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what())
                  .find("p.cfg:5: gauge \"RMI\" stands in [Window00] "
                        "already, on line 3; the bench runs a gauge once "
                        "in a window"),
              std::string::npos)
        << error.what();
  }
}

TEST_F(PanelLayoutTest, AHeightAloneScalesTheWidthAlike) {
  const PanelLayout layout =
      resolve("[Window00]\nsize_mm=800,600\ngauge00=corvane!rmi, 0, 0, , 106\n");
  ASSERT_EQ(layout.gauges.size(), 1u);
  EXPECT_DOUBLE_EQ(layout.gauges[0].scale_x, 0.5);  // 236 x 212 to 118 x 106
  EXPECT_DOUBLE_EQ(layout.gauges[0].scale_y, 0.5);
  EXPECT_EQ(layout.gauges[0].width, 118);
}

// Checks the panel file in the source tree itself, so moving or resizing a gauge there can fail
// this test without any change to the code.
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
    // Starting after i takes each pair once and never sets a gauge against itself: 21 pairs for
    // seven gauges.
    for (size_t j = i + 1; j < layout.gauges.size(); ++j) {
      const PlacedGauge& b = layout.gauges[j];
      // Two rectangles are apart when one ends at or before the start of the other, across or
      // down. Edges that touch are allowed: a gauge from 0 to 179 and the next at 179 do not
      // overlap.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

}  // namespace
}  // namespace layout
