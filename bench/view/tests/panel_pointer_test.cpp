// What a pointer in the window reaches on the project's panel: the gauge under it (the one
// placed last where boxes overlap), the gauge pixel through the window's and the panel's
// scales, and the action, cursor and help the gauge's mouse table has there. On both builds.
#include "bench/live/panel_pointer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"
#include "bench/layout/panel_config.h"
#include "bench/layout/panel_layout.h"
#include "bench/live/help_names.h"
#include "bench/run/picture_choice.h"
#include "bench/view/view_geometry.h"
#include "module/tokens.h"
#include "tests/support/builds.h"

using host::Axis;
using host::HostSession;
using layout::PanelConfig;
using layout::PanelLayout;
using layout::PlacedGauge;
using live::cursor_code;
using live::kCursorHand;
using live::kCursorPlain;
using live::kCursorTurnLeft;
using live::kCursorTurnRight;
using live::PanelPointer;
using live::pointer_on_panel;
using live::pointer_tip;

namespace view {
namespace {

// Each test gets a fresh fixture, so a module loaded anew for the build under test and the
// project's real panel file laid out with it. Tests go from a gauge pixel out to the window with
// window_point() and back in with at(), so both directions of the mapping must agree.
class PanelPointerTest : public testing::TestWithParam<Build> {
 protected:
  PanelPointerTest()
      : host_(load_build(GetParam())),
        pictures_(run::choose_pictures(host_.module(), std::nullopt)) {
    const PanelConfig config =
        layout::read_panel_config(std::string(CORVANE_SOURCE_DIR) + "/panels/panel.cfg");
    // Resolved in the body because it needs the config read here as well as both members
    // initialised above.
    layout_ = layout::resolve_panel_layout(config, layout::panel_window(config, "Window00"),
                                           "corvane", host_.linkage(), *pictures_);
  }

  // An unknown name throws, so a misspelt gauge ends the test instead of checking another one. The
  // reference points into layout_ and holds only while its gauges stay unchanged.
  const PlacedGauge& placed(const std::string& name) const {
    for (const PlacedGauge& g : layout_.gauges) {
      if (g.name == name) return g;
    }
    throw std::invalid_argument(name);
  }
  // The window point over the middle of a gauge pixel.
  PanelPoint window_point(const ViewGeometry& view, const std::string& gauge, double gx,
                          double gy) const {
    // Two scales apply in turn: the gauge's own scale and place give a panel point, then the
    // view's scale and offset a window point. The caller adds the half pixel: 68.5 is the middle
    // of pixel 68.
    const PlacedGauge& g = placed(gauge);
    return view.to_window(g.x + gx * g.scale_x, g.y + gy * g.scale_y);
  }
  // Empty when no gauge lies under the point.
  std::optional<PanelPointer> at(const ViewGeometry& view, PanelPoint window) const {
    return pointer_on_panel(layout_, view.to_panel(window.x, window.y));
  }

  // Declared before pictures_, since members are initialised in this order and pictures_ is chosen
  // from host_.module().
  HostSession host_;
  std::unique_ptr<picture::PictureSource> pictures_;
  PanelLayout layout_;
};

TEST_P(PanelPointerTest, KnobsCardsAndHelpRegionsAreReachedThroughBothScales) {
  // The course knob's box starts at (35,305) and is 44 pixels square, so its halves meet at x = 35
  // + 22 = 57: 56.9 is in pixel 56 and turns left, 57.1 in pixel 57 and turns right. Height sets
  // the step: row 316 is in the upper half and moves the course by 10, row 340 in the lower half
  // and moves it by 1.
  const struct {
    const char* gauge;
    double gx, gy;  // gauge pixels (fractions: inside that pixel)
    int32_t cursor;
    const char* help;  // "" for none
    uint32_t token;    // the token the click's event sets (course or heading bug); 0: none
    int32_t value;     // its new value, from course 250 and heading bug 300
  } cases[] = {
      {"hsi1", 68.5, 316.5, kCursorTurnRight, "course knob", token::kCourse, 260},
      {"hsi1", 56.9, 316.5, kCursorTurnLeft, "course knob", token::kCourse, 240},
      {"hsi1", 57.1, 316.5, kCursorTurnRight, "course knob", token::kCourse, 260},
      {"hsi1", 40.5, 340.5, kCursorTurnLeft, "course knob", token::kCourse, 249},
      {"hsi2", 263.5, 338.5, kCursorTurnRight, "heading bug knob", token::kHeadingBug, 301},
      {"hsi2", 150.5, 150.5, kCursorPlain, "compass card", 0, 0},
      {"rmi", 116.5, 100.5, kCursorPlain, "radio magnetic indicator", 0, 0},
      {"adi1", 80.5, 60.5, kCursorPlain, "attitude ball", 0, 0},
      {"coord2", 150.5, 100.5, kCursorPlain, "turn coordinator", 0, 0},
  };
  // Twice the panel's size, and a tall window that letterboxes it.
  for (const Size window : {Size{2100, 1000}, Size{700, 900}}) {
    // A strip of height 0 leaves the whole window to the panel. The 700 x 900 window gives a scale
    // of 700 / 1050, with bands above and below.
    const ViewGeometry view = view_geometry(window, {layout_.width, layout_.height}, 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << window.width << "x" << window.height << " " << c.gauge
                                      << " (" << c.gx << "," << c.gy << ")");
      // All cases share one host, so the start is restored each time; otherwise the first click's
      // 260 would be the next case's starting course.
      host_.state().set_token(token::kCourse, 250);
      host_.state().set_token(token::kHeadingBug, 300);
      host_.state().clear_logs();
      const std::optional<PanelPointer> on = at(view, window_point(view, c.gauge, c.gx, c.gy));
      ASSERT_TRUE(on);
      EXPECT_EQ(layout_.gauges[on->gauge_index].name, c.gauge);
      EXPECT_EQ(on->gauge_x, int(std::floor(c.gx)));
      EXPECT_EQ(on->gauge_y, int(std::floor(c.gy)));
      EXPECT_EQ(cursor_code(on->hit), c.cursor);
      EXPECT_EQ(pointer_tip(layout_, *on), c.help);
      // Cards have help but nothing to click, so the click must report false and, below, leave no
      // event.
      EXPECT_EQ(cycle::perform_click(host_, on->hit), c.token != 0);
      if (c.token) { EXPECT_EQ(host_.state().token(c.token), c.value); }
      EXPECT_EQ(host_.state().events.size(), c.token ? 1u : 0u);
    }
  }
}

TEST_P(PanelPointerTest,
       TheRmiKnobsTakeTheClickWithAHandOverTheCardAreaTheyOverlapAndNameTheirSelectors) {
  // The window has the panel's own size, so the scale is 1 and window points equal panel points.
  const ViewGeometry view = view_geometry({1050, 500}, {layout_.width, layout_.height}, 0);
  ElementHeader* left_knob = host_.element("rmi", "R.0");
  EXPECT_EQ(host_.update(left_knob, Axis::kValue), 0.0);
  // (30,160) lies in the card area's box too, which the knobs' entries follow.
  for (const PanelPoint gauge_pixel : {PanelPoint{30.5, 160.5}, PanelPoint{30.5, 205.5}}) {
    const std::optional<PanelPointer> on =
        at(view, window_point(view, "rmi", gauge_pixel.x, gauge_pixel.y));
    ASSERT_TRUE(on);
    EXPECT_EQ(cursor_code(on->hit), kCursorHand);
    EXPECT_EQ(pointer_tip(layout_, *on), "selector of RMI pointer 1");
    EXPECT_TRUE(cycle::perform_click(host_, on->hit));
  }
  EXPECT_EQ(host_.update(left_knob, Axis::kValue), 0.0) << "two clicks turn the knob back";
  // The right knob, in the same region, turns the other pointer's selector.
  const std::optional<PanelPointer> right = at(view, window_point(view, "rmi", 205.5, 180.5));
  // This knob is only pointed at, not clicked.
  ASSERT_TRUE(right);
  EXPECT_EQ(cursor_code(right->hit), kCursorHand);
  EXPECT_EQ(pointer_tip(layout_, *right), "selector of RMI pointer 2");
}

TEST_P(PanelPointerTest, OffTheGaugesNothingAnswersAndOverlappingGaugesGoToTheOnePlacedLast) {
  const ViewGeometry view = view_geometry({1050, 500}, {layout_.width, layout_.height}, 0);
  EXPECT_FALSE(at(view, {5, 5})) << "the panel's top-left corner is bare";
  EXPECT_FALSE(at(view, {525, 100})) << "between the two ADIs";

  const PlacedGauge hsi = placed("hsi1");
  const PlacedGauge rmi = placed("rmi");
  PanelLayout overlapping;
  overlapping.width = 1050;
  overlapping.height = 500;
  // The boxes share x 20 to 256 and y 290 to 370, so the point (30.5,300.5) tried below lies in
  // both.
  overlapping.gauges = {{hsi.gauge, "hsi1", 0, 0, 1, 1, 310, 370},
                        {rmi.gauge, "rmi", 20, 290, 1, 1, 236, 212}};
  const std::optional<PanelPointer> top = pointer_on_panel(overlapping, {30.5, 300.5});
  ASSERT_TRUE(top);
  EXPECT_EQ(overlapping.gauges[top->gauge_index].name, "rmi");
  // Counted from the RMI's own corner: 30.5 - 20 and 300.5 - 290 both give 10.5, hence pixel 10.
  EXPECT_EQ(top->gauge_x, 10);
  EXPECT_EQ(top->gauge_y, 10);
  EXPECT_EQ(pointer_tip(overlapping, *top), "radio magnetic indicator");
  // Only the order changes; each gauge keeps its place, so the same point must now reach the HSI.
  std::swap(overlapping.gauges[0], overlapping.gauges[1]);
  const std::optional<PanelPointer> other = pointer_on_panel(overlapping, {30.5, 300.5});
  ASSERT_TRUE(other);
  EXPECT_EQ(overlapping.gauges[other->gauge_index].name, "hsi1");
  EXPECT_EQ(other->gauge_x, 30);
  EXPECT_EQ(other->gauge_y, 300);
  // Pixel (30,300) is just outside the course knob's box, which starts at (35,305), so the card
  // answers.
  EXPECT_EQ(pointer_tip(overlapping, *other), "compass card");
}

INSTANTIATE_FOR_EACH_BUILD(PanelPointerTest);

}  // namespace
}  // namespace view
