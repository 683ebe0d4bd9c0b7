// The panel fitted into the window above the strip: scale, centring, the window a panel
// opens in on small and large screens, and the rule that the panel keeps at least half of
// any window while the controls show what fits of them in the rest.
#include "bench/view/view_geometry.h"

#include <gtest/gtest.h>

#include "bench/host/sim_state.h"
#include "bench/view/control_strip.h"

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
      {{400, 50}, 80, 0.05, 173, 0, {0, 25, 400, 25}},          // the strip gets half, no more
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
      {{1920, 1080}, {1050, 752}},     {{1050, 752}, {1050, 752}},
      {{800, 1080}, {800, 381 + 252}},  // narrow: 800 / 1050 of the panel
      {{1920, 600}, {731, 348 + 252}},  // low: the strip keeps its 252 rows
      {{1920, 400}, {420, 200 + 200}},  // lower than twice the strip: the panel keeps half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.width << "x" << c.screen.height);
    const Size window = default_window_size(kPanel, 252, c.screen);
    EXPECT_EQ(window.width, c.window.width);
    EXPECT_EQ(window.height, c.window.height);
  }
  // A panel lower than the strip opens at its own size over a strip as high as itself.
  const Size small = default_window_size({300, 200}, 514, {1920, 1080});
  EXPECT_EQ(small.width, 300);
  EXPECT_EQ(small.height, 400);
}

TEST(ViewGeometry, ThePanelKeepsAtLeastHalfOfAnyWindowAndTheStripSaysHowToSeeTheRest) {
  const Size windows[] = {{640, 480},  {1200, 800}, {400, 300}, {2000, 400},
                          {320, 2000}, {800, 60},   {100, 30},  {1, 1}};
  const Size panels[] = {{1050, 500}, {300, 900}, {400, 400}, {2000, 150}};
  host::SimState sim;
  host::PanelLight light = host::PanelLight::kDay;
  live::AircraftControls controls(sim, light);
  ControlStrip strip(controls);
  for (const Size window : windows) {
    for (const Size panel : panels) {
      for (const bool shown : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << "window " << window.width << "x" << window.height << ", panel "
                     << panel.width << "x" << panel.height << (shown ? "" : ", controls hidden"));
        const int wanted = strip.height(window.width, shown);
        const ViewGeometry g = view_geometry(window, panel, wanted);
        EXPECT_GE(2 * g.panel_area.height, window.height);
        EXPECT_EQ(g.strip.height, std::min(wanted, window.height / 2));
        EXPECT_EQ(g.strip.y, g.panel_area.height);
        EXPECT_EQ(g.panel_area.height + g.strip.height, window.height);

        // The panel lies in its area and fills it one way.
        const PanelPoint top_left = g.to_window(0, 0);
        const PanelPoint bottom_right = g.to_window(panel.width, panel.height);
        EXPECT_GE(top_left.x, 0);
        EXPECT_GE(top_left.y, 0);
        EXPECT_LE(bottom_right.x, g.panel_area.width + 1e-9);
        EXPECT_LE(bottom_right.y, g.panel_area.height + 1e-9);
        EXPECT_TRUE(bottom_right.x - top_left.x > g.panel_area.width - 1.0 ||
                    bottom_right.y - top_left.y > g.panel_area.height - 1.0);

        // The controls in view lie in the strip; the status line tells of those that are not.
        strip.place(g.strip, shown);
        size_t in_view = 0;
        for (size_t row = 0; row < controls.size(); ++row) {
          const std::optional<Rect> track = strip.track(row);
          if (!track) continue;
          ++in_view;
          EXPECT_GE(track->y, g.strip.y) << "row " << row;
          EXPECT_LE(track->y + track->height, g.strip.y + g.strip.height) << "row " << row;
        }
        const std::string note = strip.view_note(false);
        if (!shown || in_view == controls.size()) {
          EXPECT_EQ(note, "");
          EXPECT_TRUE(!shown || g.strip.height == wanted);
        } else if (in_view > 0) {
          EXPECT_NE(note.find("PgUp/PgDn"), std::string::npos) << note;
          EXPECT_NE(strip.view_note(true).find("PgUp/PgDn"), std::string::npos);
        } else {
          EXPECT_NE(note.find("no room"), std::string::npos) << note;
        }
        if (!shown) { EXPECT_EQ(in_view, 0u); }
      }
    }
  }
}

}  // namespace
}  // namespace view
