// The panel fitted into the window above the strip: scale, centring, and the window a panel
// opens in on small and large screens.
#include "bench/view/view_geometry.h"

#include <gtest/gtest.h>

namespace view {
namespace {

constexpr Size kPanel{1050, 500};

TEST(ViewGeometry, ThePanelKeepsItsProportionsAndIsCentredAboveTheStrip) {
  const struct {
    Size window;
    int strip;
    double scale, offset_x, offset_y;
    Rect strip_box;
  } cases[] = {
      {{2100, 1060}, 60, 2.0, 0, 0, {0, 1000, 2100, 60}},
      {{1050, 900}, 100, 1.0, 0, 150, {0, 800, 1050, 100}},     // taller: bands above and below
      {{2000, 500}, 0, 1.0, 475, 0, {0, 500, 2000, 0}},         // wider: bands left and right
      {{700, 900}, 0, 700.0 / 1050, 0, 283, {0, 900, 700, 0}},  // 333.3 px tall, floor((900 -
                                                                // 333.3) / 2)
      {{400, 50}, 80, 1.0, 0, 0, {0, 0, 400, 50}},              // the strip takes all; no panel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.window.width << "x" << c.window.height << " strip " << c.strip);
    const ViewGeometry g = view_geometry(c.window, kPanel, c.strip);
    EXPECT_DOUBLE_EQ(g.scale, c.scale);
    EXPECT_DOUBLE_EQ(g.offset_x, c.offset_x);
    EXPECT_DOUBLE_EQ(g.offset_y, c.offset_y);
    EXPECT_EQ(g.strip.y, c.strip_box.y);
    EXPECT_EQ(g.strip.height, c.strip_box.height);
    EXPECT_EQ(g.panel_area.height, c.window.height - c.strip_box.height);
    const PanelPoint corner = g.to_window(kPanel.width, kPanel.height);
    if (g.panel_area.height > 0) {
      EXPECT_LE(corner.x, g.panel_area.width + 1e-9);
      EXPECT_LE(corner.y, g.panel_area.height + 1e-9);
      const PanelPoint back = g.to_panel(corner.x, corner.y);
      EXPECT_NEAR(back.x, kPanel.width, 1e-9);
      EXPECT_NEAR(back.y, kPanel.height, 1e-9);
    }
  }
}

TEST(ViewGeometry, TheWindowOpensAtThePanelsSizeUnlessTheScreenIsSmaller) {
  const struct {
    Size screen;
    Size window;
  } cases[] = {
      {{1920, 1080}, {1050, 752}},
      {{1050, 752}, {1050, 752}},
      {{800, 1080}, {800, 381 + 252}},  // narrow: 800 / 1050 of the panel
      {{1920, 600}, {731, 348 + 252}},  // low: the strip keeps its 252 rows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.width << "x" << c.screen.height);
    const Size window = default_window_size(kPanel, 252, c.screen);
    EXPECT_EQ(window.width, c.window.width);
    EXPECT_EQ(window.height, c.window.height);
  }
}

}  // namespace
}  // namespace view
