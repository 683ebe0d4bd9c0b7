// A panel.cfg window resolved against the module: sizes and scales, gauges of other
// modules left out with a warning, and gauges the module lacks or placed twice refused.
#include <gtest/gtest.h>

#include "bench/host/host_session.h"
#include "bench/layout/panel_layout.h"
#include "support/rendered_panel.h"

namespace {

class PanelLayoutTest : public testing::Test {
 protected:
  PanelLayout resolve(const char* text) {
    const PanelConfig config = parse_panel_config(text, "p.cfg");
    return resolve_panel_layout(config, config.windows.at(0), "corvane", session_.linkage(),
                                artwork_pictures());
  }
  HostSession session_{load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH)};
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
                  {"hsi1", 200, 0, 0.5, 0.5, 170, 193},   // 340 x 385 at half size
                  {"rmi", 400, 300, 0.5, 0.25, 118, 53}}; // 236 x 212 to 118 x 53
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

TEST_F(PanelLayoutTest, GaugesOfOtherModulesAreLeftOutWithAWarningNamingTheLine) {
  const PanelLayout layout = resolve(
      "[Window00]\nsize_mm=800,600\n"
      "gauge00=cessna!clock, 0, 0\n"
      "gauge01=corvane!coord2, 5, 5\n");
  ASSERT_EQ(layout.gauges.size(), 1u);
  EXPECT_EQ(layout.gauges[0].name, "coord2");
  ASSERT_EQ(layout.warnings.size(), 1u);
  EXPECT_NE(layout.warnings[0].find("p.cfg:3: gauge cessna!clock belongs to another module"),
            std::string::npos)
      << layout.warnings[0];
}

TEST_F(PanelLayoutTest, AGaugeTheModuleLacksOrOnePlacedTwiceIsRefusedWithItsLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[Window00]\nsize_mm=8,6\ngauge00=corvane!adi3, 0, 0\n",
       "p.cfg:3: the module has no gauge \"adi3\""},
      {"[Window00]\nsize_mm=8,6\ngauge00=corvane!rmi, 0, 0\ngauge01=corvane!hsi1, 0, 0\n"
       "gauge02=corvane!rmi, 9, 9\n",
       "p.cfg:5: gauge \"rmi\" is already placed on line 3"},
  };
  for (const auto& c : cases) {
    try {
      resolve(c.text);
      ADD_FAILURE() << "accepted:\n" << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(PanelLayoutTest, TheShippedPanelPlacesAllSevenGaugesInsideItsWindowWithoutOverlap) {
  const PanelConfig config = read_panel_config(CORVANE_SOURCE_DIR "/panels/panel.cfg");
  const PanelLayout layout = resolve_panel_layout(config, panel_window(config, "Window00"),
                                                  "corvane", session_.linkage(), artwork_pictures());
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
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                         a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

}  // namespace
