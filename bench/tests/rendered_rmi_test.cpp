// The RMI as drawn from the module's records and the build's artwork: the card's heading at
// the top, the bearing pointers' directions, and a knob click switching a pointer's source.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/cycle/mouse_table.h"
#include "resources/rmi_pictures.h"
#include "support/card_reading.h"
#include "support/rendered_panel.h"

using host::SimState;

namespace {

constexpr double kCentreX = 119.0;  // the card's and the pointers' turning point
constexpr double kCentreY = 100.0;
constexpr int kSwingFrames = 40;  // enough for any swing at 10 degrees per update

constexpr double kPointerEnds = 60;  // px from the centre: the tail and the arrowhead

double pointer_bearing(const std::vector<Pixel>& pixels) {
  return pointer_bearing(pixels, kCentreX, kCentreY, kPointerEnds);
}

class RenderedRmiTest : public testing::Test {
 protected:
  RenderedRmiTest() : panel_(artwork_pictures(), {"rmi"}) { sim().publish_i32("Electricity", 1); }
  SimState& sim() { return panel_.sim(); }
  RenderedPanel panel_;
};

TEST_F(RenderedRmiTest, TheHeadingStandsAtTheTopOfTheCard) {
  const picture::Picture& card = artwork_pictures().picture(rmi_pic::kCard);
  for (double heading : {0.0, 90.0, 207.0, 333.0}) {
    SCOPED_TRACE(testing::Message() << "heading " << heading);
    sim().set_token(84, heading);
    panel_.run_frames(kSwingFrames);
    const auto canvas = panel_.draw_only("rmi", {"R.2"});
    const Dial dial{kCentreX, kCentreY};
    EXPECT_GT(top_of_dial_agreement(*canvas, dial, card, heading, 50, 97), 0.9)
        << canvas->save("rmi_card");
    EXPECT_LT(top_of_dial_agreement(*canvas, dial, card, heading + 10, 50, 97), 0.75);
  }
}

TEST_F(RenderedRmiTest, EachPointerPointsAtItsBearingCountedClockwiseFromTheTop) {
  // At load pointer 1 follows the common source (token 39), pointer 2 its own (token 59).
  const struct { double common, own_2; } cases[] = {{90, 200}, {0, 270}, {315, 45}, {170, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "token 39 = " << c.common << ", token 59 = " << c.own_2);
    sim().set_token(39, c.common);
    sim().set_token(59, c.own_2);
    sim().set_token(84, 123);  // the card's turn does not move the pointers
    panel_.run_frames(kSwingFrames);
    EXPECT_NEAR(angle_difference(pointer_bearing(panel_.pixels_of("rmi", "R.2.0")), c.common), 0, 2)
        << panel_.draw_last("rmi")->save("rmi_pointers");
    EXPECT_NEAR(angle_difference(pointer_bearing(panel_.pixels_of("rmi", "R.2.0.0")), c.own_2), 0,
                2);
  }
}

TEST_F(RenderedRmiTest, AClickOnTheLeftKnobSwingsPointerOneToItsOwnSource) {
  sim().set_token(39, 90);
  sim().set_token(550, 300);
  panel_.run_frames(kSwingFrames);
  ASSERT_NEAR(angle_difference(pointer_bearing(panel_.pixels_of("rmi", "R.2.0")), 90), 0, 2);

  const MouseRect* rmi_table = panel_.host().gauge("rmi")->mouse_table;
  ASSERT_TRUE(cycle::perform_click(panel_.host(), cycle::hit_mouse_table(rmi_table, 30, 180)));
  panel_.run_frames(1);
  const auto canvas_after_click = panel_.draw_only("rmi", {"R.0"});
  const picture::Picture& facing_up = artwork_pictures().picture(rmi_pic::kLeftKnob + 1);
  int differing = 0;
  for (int y = 0; y < facing_up.height(); ++y) {
    for (int x = 0; x < facing_up.width(); ++x) {
      const uint32_t p = facing_up.pixel(x, y);
      const Rgb drawn = canvas_after_click->at(x, 152 + y);
      differing += !near(drawn, {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)}, 2);
    }
  }
  EXPECT_EQ(differing, 0) << "the knob shows its second picture, facing up";
  // The swing goes the short way, 150 degrees anticlockwise, at 10 per update: one update
  // has run with the frame above, 13 more leave it 10 degrees short.
  panel_.run_frames(13);
  EXPECT_NEAR(angle_difference(pointer_bearing(panel_.pixels_of("rmi", "R.2.0")), 300 + 10), 0, 2);
  panel_.run_frames(1);
  EXPECT_NEAR(angle_difference(pointer_bearing(panel_.pixels_of("rmi", "R.2.0")), 300), 0, 2);
}

}  // namespace
