// The HSIs as drawn from the module's records and the build's artwork: the card's heading
// under the lubber line, the drum digits, the warning indications, the deviation bar, the
// to/from diamond, the heading bug and the glideslope pointer, read from the pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "resources/hsi_pictures.h"
#include "support/card_reading.h"
#include "support/rendered_panel.h"

using host::SimState;

namespace {

constexpr double kCentreX = 153.0;  // the card's turning point
constexpr double kCentreY = 221.0;

bool is_red(Rgb c) { return c.r > 150 && c.g < 70 && c.b < 70; }

class RenderedHsiTest : public testing::Test {
 protected:
  RenderedHsiTest() : panel_(artwork_pictures(), {"hsi1"}) {
    sim().publish_i32("Electricity", 1);
    sim().set_token(31, 10);  // a station, so no warning indication covers anything
    sim().set_token(44, 1);
  }
  SimState& sim() { return panel_.sim(); }
  RenderedPanel panel_;
};

TEST_F(RenderedHsiTest, TheHeadingStandsUnderTheLubberLine) {
  const picture::Picture& card = artwork_pictures().picture(hsi_pic::kCompassCard);
  for (double heading : {0.0, 90.0, 207.0, 359.0}) {
    SCOPED_TRACE(testing::Message() << "heading " << heading);
    sim().set_token(84, heading);
    panel_.run_frames(1);
    const auto canvas = panel_.draw_only("hsi1", {"R.0"});
    const Dial dial{kCentreX, kCentreY};
    EXPECT_GT(top_of_dial_agreement(*canvas, dial, card, heading, 60, 118), 0.9)
        << canvas->save("hsi_card");
    // The reading is sharp: ten degrees either way no longer fits.
    EXPECT_LT(top_of_dial_agreement(*canvas, dial, card, heading + 10, 60, 118), 0.75);
    EXPECT_LT(top_of_dial_agreement(*canvas, dial, card, heading - 10, 60, 118), 0.75);
  }
}

TEST_F(RenderedHsiTest, TheDrumsShowTheCourseAndTheDistance) {
  const picture::Picture& strip = artwork_pictures().picture(hsi_pic::kDrumStrip);
  const struct {
    double course, distance;
    int course_digits[3], distance_digits[3];  // hundreds, tens, ones
  } cases[] = {
      {359, 45, {3, 5, 9}, {0, 4, 5}},
      {7, 123, {0, 0, 7}, {1, 2, 3}},
      {240, 0, {2, 4, 0}, {0, 0, 0}},
      {81, 1234, {0, 8, 1}, {2, 3, 4}},  // four digits: the last three show
  };
  const int course_x[3] = {25, 47, 69}, distance_x[3] = {250, 272, 294};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course << ", distance " << c.distance);
    sim().set_token(45, c.course);
    sim().set_token(31, c.distance);
    const auto canvas = panel_.frame_of("hsi1");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(drum_digit(*canvas, course_x[i], 37, 30, strip), c.course_digits[i])
          << "course drum " << i << "; " << canvas->save("hsi_drums");
      EXPECT_EQ(drum_digit(*canvas, distance_x[i], 37, 30, strip), c.distance_digits[i])
          << "distance drum " << i;
    }
  }
}

TEST_F(RenderedHsiTest, TheFlagsAndTheShutterAreInViewExactlyWhenTheModuleShowsThem) {
  const struct {
    double distance, glideslope, deviation;
    int power;
    bool gs_flag, shutter, nav_flag;
  } cases[] = {
      {5, 1, 0, 1, false, false, false}, {5, 0, 0, 1, true, false, false},
      {-1, 1, 0, 1, false, true, false}, {-1, 0, 2, 1, true, true, false},
      {-1, 0, 0, 1, true, true, true},   {5, 1, 0, 0, true, true, true},
  };
  // clang-format off
  const struct {
    const char* name;
    int x, y, w, h;
    double share_in_view;  // of red pixels in the box when the indication is in view
  } boxes[] = {{"GS flag", 285, 193, 27, 76, 0.3},
               {"distance shutter", 250, 37, 64, 30, 0.15},
               {"NAV flag", 59, 105, 90, 47, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", glideslope " << c.glideslope
                                    << ", deviation " << c.deviation << ", power " << c.power);
    sim().publish_i32("Electricity", c.power);
    sim().set_token(31, c.distance), sim().set_token(44, c.glideslope), sim().set_token(40, c.deviation);
    const auto canvas = panel_.frame_of("hsi1");
    const bool in_view[] = {c.gs_flag, c.shutter, c.nav_flag};
    for (int i = 0; i < 3; ++i) {
      const auto& b = boxes[i];
      const double red = share_in_box(*canvas, b.x, b.y, b.w, b.h, is_red);
      if (in_view[i]) {
        EXPECT_GT(red, b.share_in_view) << b.name << " not in view; " << canvas->save("hsi_flags");
      } else {
        EXPECT_EQ(red, 0.0) << b.name << " in view; " << canvas->save("hsi_flags");
      }
    }
  }
}

TEST_F(RenderedHsiTest, TheDeviationBarLiesOnTheSideOfTheCourse) {
  const struct {
    double heading, course, deviation;
    double x, y;  // where the bar's middle must be
  } cases[] = {
      {0, 0, 60, kCentreX + 31.8, kCentreY},   // course to the right: bar right of the arrow
      {0, 0, -60, kCentreX - 31.8, kCentreY},
      {0, 90, 60, kCentreX, kCentreY + 31.8},  // arrow pointing right: its right is down
      {300, 240, -127, kCentreX - 67.3 * std::cos(M_PI / 3), kCentreY + 67.3 * std::sin(M_PI / 3)},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", course " << c.course
                                    << ", deviation " << c.deviation);
    sim().set_token(84, c.heading), sim().set_token(45, c.course), sim().set_token(40, c.deviation);
    panel_.run_frames(1);
    const Spot bar = centroid(panel_.pixels_of("hsi1", "R.0.0.0.0.0"));
    EXPECT_NEAR(bar.x, c.x, 2.0);
    EXPECT_NEAR(bar.y, c.y, 2.0);
  }
}

TEST_F(RenderedHsiTest, TheToFromDiamondLiesAheadBehindOrAcrossAndTheBugOnItsHeading) {
  const struct {
    double heading, course, to_from, bug;
    double diamond_bearing, bug_bearing;
  } cases[] = {
      {0, 0, 1, 30, 0, 30},       // to: ahead on the course line
      {0, 0, -1, 330, 180, -30},  // from: behind
      {0, 0, 0, 0, 90, 0},        // neither: across
      {300, 240, 1, 260, -60, -40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", course " << c.course
                                    << ", to/from " << c.to_from << ", bug " << c.bug);
    sim().set_token(84, c.heading), sim().set_token(45, c.course);
    sim().set_token(853, c.to_from), sim().set_token(107, c.bug);
    panel_.run_frames(1);
    const Spot diamond = centroid(panel_.pixels_of("hsi1", "R.0.0"));
    const Spot bug = centroid(panel_.pixels_of("hsi1", "R.0.0.0.0"));
    EXPECT_NEAR(angle_difference(bearing_on_screen(kCentreX, kCentreY, diamond.x, diamond.y),
                                 c.diamond_bearing),
                0, 3);
    EXPECT_NEAR(
        angle_difference(bearing_on_screen(kCentreX, kCentreY, bug.x, bug.y), c.bug_bearing), 0, 3);
  }
}

TEST_F(RenderedHsiTest, TheGlideslopePointerStandsLowWhenTheGlideslopeIsBelow) {
  const double middle =
      95 + (268 - 25) / 2.0 + 12.5;  // window top + half the travel + half the pointer
  for (double deviation : {60.0, -60.0}) {
    SCOPED_TRACE(testing::Message() << "deviation " << deviation);
    sim().set_token(41, deviation);
    panel_.run_frames(30);  // the pointer moves at most 10 units per callback
    const Spot pointer = centroid(panel_.pixels_of("hsi1", "R.0.0.0.0.0.7"));
    EXPECT_NEAR(pointer.y - middle, deviation / 240.0 * 243.0, 2.0);
  }
}

}  // namespace
