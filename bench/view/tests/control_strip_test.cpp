// The controls strip: rows filled column by column for the window's width, what a press, a
// drag, the wheel and the keys do to the control under them, and the rows of a strip too
// low for them all scrolling into view.
#include "bench/view/control_strip.h"

#include <gtest/gtest.h>

#include "bench/host/sim_state.h"
#include "module/tokens.h"

using host::SimState;

namespace view {
namespace {

size_t control(const char* label) {
  const auto& definitions = live::AircraftControls::definitions();
  for (size_t i = 0; i < definitions.size(); ++i) {
    if (std::string(definitions[i].label) == label) return i;
  }
  throw std::invalid_argument(label);
}

class ControlStripTest : public testing::Test {
 protected:
  ControlStripTest() : controls_(sim_, light_), strip_(controls_) { controls_.set_initial_state(); }

  void place(int width, bool with_controls = true) {
    strip_.place({0, 100, width, strip_.height(width, with_controls)}, with_controls);
  }
  // The controls in view, first and last.
  std::pair<size_t, size_t> in_view() const {
    size_t first = SIZE_MAX, last = 0;
    for (size_t row = 0; row < controls_.size(); ++row) {
      if (strip_.track(row)) first = std::min(first, row), last = row;
    }
    return {first, last};
  }
  // A point on a row's track, `share` of the way along it, or in its switch box.
  std::pair<int, int> on_track(const char* label, double share) const {
    const Rect t = *strip_.track(control(label));
    return {t.x + int(share * t.width), t.y + t.height / 2};
  }

  SimState sim_;
  host::PanelLight light_ = host::PanelLight::kDay;
  live::AircraftControls controls_;
  ControlStrip strip_;
};

TEST_F(ControlStripTest, RowsFillColumnByColumnAndTheStripGrowsAsTheWindowNarrows) {
  const size_t count = live::AircraftControls::definitions().size();
  const int wide = strip_.height(1050, true);
  const int narrow = strip_.height(400, true);
  EXPECT_LT(wide, narrow);
  EXPECT_LT(strip_.height(1050, false), wide) << "hidden controls leave the status line";

  place(1050);  // three columns
  const size_t per_column = (count + 2) / 3;
  const Rect first = *strip_.track(0);
  const Rect top_of_second = *strip_.track(per_column);
  const int first_line = first.y + first.height / 2;
  EXPECT_GT(top_of_second.x, first.x);
  EXPECT_EQ(strip_.row_at(first.x, first_line), 0u);
  EXPECT_EQ(strip_.row_at(top_of_second.x, first_line), per_column);
  EXPECT_GT(strip_.track(1)->y, first.y);
  EXPECT_EQ(strip_.row_at(first.x, strip_.track(per_column - 1)->y), per_column - 1);

  place(1050, false);
  EXPECT_FALSE(strip_.track(0));
  EXPECT_FALSE(strip_.row_at(first.x, first_line));
}

TEST_F(ControlStripTest, PressDragAndWheelSetSlidersAndAPressFlipsASwitch) {
  place(1050);
  auto [x, y] = on_track("Bank", 0.5);
  EXPECT_TRUE(strip_.press(x, y));
  EXPECT_DOUBLE_EQ(sim_.token(token::kBank), 0.0);
  EXPECT_TRUE(strip_.dragging());
  strip_.drag_to(on_track("Bank", 1.0).first + 50);  // past the end: held at the end
  EXPECT_DOUBLE_EQ(sim_.token(token::kBank), 60.0);
  strip_.drag_to(on_track("Bank", 0.0).first);
  EXPECT_DOUBLE_EQ(sim_.token(token::kBank), -60.0);
  strip_.release();
  strip_.drag_to(on_track("Bank", 0.5).first);
  EXPECT_DOUBLE_EQ(sim_.token(token::kBank), -60.0) << "no drag after the release";

  std::tie(x, y) = on_track("Heading", 0.25);
  strip_.press(x, y);
  EXPECT_DOUBLE_EQ(sim_.token(token::kHeading), 90.0);

  std::tie(x, y) = on_track("Course", 0.5);
  strip_.wheel(x, y, 3);
  EXPECT_DOUBLE_EQ(sim_.token(token::kCourse), 253.0);
  EXPECT_EQ(strip_.picked(), control("Course"));

  std::tie(x, y) = on_track("Power", 0.5);
  EXPECT_TRUE(strip_.press(x, y));
  EXPECT_EQ(*static_cast<int32_t*>(sim_.named_storage("Electricity")), 0);
  EXPECT_FALSE(strip_.dragging());

  EXPECT_FALSE(strip_.press(5, 5)) << "above the strip";
}

TEST_F(ControlStripTest, KeysPickRowsRoundTheEndsAndChangeThePickedOne) {
  place(1050);
  strip_.pick_next(-1);
  EXPECT_EQ(strip_.picked(), live::AircraftControls::definitions().size() - 1);
  strip_.pick_next(1);
  EXPECT_EQ(strip_.picked(), 0u);
  while (strip_.picked() != control("Speed")) strip_.pick_next(1);
  strip_.change_picked(-10);
  EXPECT_DOUBLE_EQ(sim_.token(token::kSpeed), 170.0);
}

// One column, five rows high: 22 for the status line, 6 above and below, 20 a row.
TEST_F(ControlStripTest, ALowStripShowsTheRowsThatFitAndScrollsToTheOthers) {
  const size_t count = controls_.size();
  strip_.place({0, 100, 400, 22 + 2 * 6 + 5 * 20}, true);
  EXPECT_EQ(in_view(), std::pair(size_t(0), size_t(4)));
  EXPECT_EQ(strip_.view_note(false),
            "control rows 1\u20135 of " + std::to_string(count) + ": PgUp/PgDn");
  const Rect below = *strip_.track(4);
  EXPECT_FALSE(strip_.row_at(below.x, below.y + 20)) << "a row below the strip";

  // Down past the last row in view scrolls by one; the picked row stays in view.
  for (int i = 0; i < 5; ++i) strip_.pick_next(1);
  EXPECT_EQ(strip_.picked(), 5u);
  EXPECT_EQ(in_view(), std::pair(size_t(1), size_t(5)));
  EXPECT_EQ(strip_.track(5)->y, below.y) << "the new row takes the bottom line";

  // A page down: the pick moves with the rows; a page up past the top stops there.
  strip_.scroll_pages(1);
  EXPECT_EQ(in_view(), std::pair(size_t(6), size_t(10)));
  EXPECT_EQ(strip_.picked(), 6u);
  strip_.scroll_pages(-3);
  EXPECT_EQ(in_view(), std::pair(size_t(0), size_t(4)));
  EXPECT_EQ(strip_.picked(), 4u);

  // Round the end to the last row, which scrolls the last page into view.
  strip_.pick_next(-5);
  EXPECT_EQ(strip_.picked(), count - 1);
  EXPECT_EQ(in_view(), std::pair(count - 5, count - 1));

  // The wheel steps a slider under it, and scrolls the rows anywhere else in the strip.
  const size_t heading = control("Heading");
  while (!strip_.track(heading)) strip_.scroll_pages(-1);
  const Rect track = *strip_.track(heading);
  const std::pair<size_t, size_t> before = in_view();
  strip_.wheel(track.x, track.y + 1, 1);
  EXPECT_DOUBLE_EQ(sim_.token(token::kHeading), 301.0);
  EXPECT_EQ(in_view(), before);
  strip_.wheel(track.x, 105, -2);  // over the status line
  EXPECT_EQ(in_view().first, before.first + 2);

  // A taller strip again shows them all and says nothing.
  place(400);
  EXPECT_EQ(in_view(), std::pair(size_t(0), count - 1));
  EXPECT_EQ(strip_.view_note(false), "");
}

TEST_F(ControlStripTest, AStripWithRoomForNoRowSaysSoAndTakesNoPress) {
  strip_.place({0, 100, 400, 30}, true);
  EXPECT_EQ(in_view().first, SIZE_MAX);
  EXPECT_NE(strip_.view_note(false).find("no room"), std::string::npos);
  EXPECT_FALSE(strip_.press(20, 120));
  strip_.place({0, 100, 400, 30}, false);
  EXPECT_EQ(strip_.view_note(false), "") << "hidden on purpose: Tab in the keys says how";
}

}  // namespace
}  // namespace view
