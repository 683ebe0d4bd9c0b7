// The turn coordinators as drawn: the needle on its table's points, the ball, the lighting
// variants and the night dimming, read back from the rendered pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/host/element_access.h"
#include "resources/coord_pictures.h"
#include "support/rendered_panel.h"

namespace {

const Rgb kFaceGrey = {60, 60, 60};
const Rgb kRedFaceColour = {90, 20, 10};
const Rgb kNeedleWhite = {250, 250, 250};
const Rgb kRedNeedleColour = {255, 120, 60};
const Rgb kBallGrey = {200, 200, 200};
const Rgb kRedBallColour = {230, 110, 60};
const Rgb kWindowGrey = {120, 120, 120};

// Pictures of the sizes the instrument's records expect, in plain colours that are easy to
// tell apart: a needle drawn pointing right with its hub centre at (12,14).
void add_coord_pictures(TestPictures& pictures) {
  using namespace coord_pic;
  const auto needle_shape = [](int x, int y) {
    const double hub = std::hypot(x - 12, y - 14);
    return hub <= 8 || (x >= 12 && y >= 13 && y <= 15);
  };
  const auto ball_shape = [](int x, int y) {
    return std::pow((x - 13.5) / 14, 2) + std::pow((y - 17.5) / 18, 2) <= 1;
  };
  pictures.add(kFace, solid_dib(302, 302, kFaceGrey));
  pictures.add(kRedFace, solid_dib(302, 302, kRedFaceColour));
  pictures.add(kNeedle, shape_dib(115, 28, kNeedleWhite, needle_shape));
  pictures.add(kRedNeedle, shape_dib(115, 28, kRedNeedleColour, needle_shape));
  pictures.add(kBall, shape_dib(28, 36, kBallGrey, ball_shape));
  pictures.add(kRedBall, shape_dib(28, 36, kRedBallColour, ball_shape));
  pictures.add(kWindowIcon, solid_dib(30, 36, kWindowGrey));
  pictures.add(kRedWindowIcon, solid_dib(30, 36, kWindowGrey));
}

constexpr double kPivotX = 150.5;  // pixel centres about the needles' turning point (150,150)
constexpr double kPivotY = 150.5;

double degrees_towards(double x, double y) {
  return std::atan2(y - 150.0, x - 150.0) * 180.0 / M_PI;
}

class RenderedCoordTest : public testing::Test {
 protected:
  void SetUp() override { add_coord_pictures(pictures_); }

  // The coordinators, after a gauge that links "Electricity" when the module has one.
  std::unique_ptr<RenderedPanel> panel_with_power(bool& powered) {
    std::vector<std::string> gauges;
    auto probe = host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH);
    for (const char* name : {"adi1", "hsi1", "rmi"}) {
      if (host::find_gauge(*probe->linkage(), name)) {
        gauges.push_back(name);
        break;
      }
    }
    powered = !gauges.empty();
    gauges.insert(gauges.end(), {"coord1", "coord2"});
    probe.reset();
    auto panel = std::make_unique<RenderedPanel>(pictures_.source(), gauges);
    panel->sim().publish_i32("Electricity", 1);
    return panel;
  }

  // Share of the pixels along the ray that show the needle.
  static double needle_share(const Canvas& canvas, double degrees, Rgb needle) {
    int hits = 0;
    const auto pixels = ray(kPivotX, kPivotY, degrees, 30, 95);
    for (const Pixel& p : pixels) hits += near(canvas.at(p.x, p.y), needle, 40);
    return double(hits) / pixels.size();
  }

  TestPictures pictures_;
};

TEST_F(RenderedCoordTest, TheNeedleLiesOnItsTablePointsAndStraightUpAtZero) {
  bool powered = false;
  auto panel = panel_with_power(powered);
  if (!powered) GTEST_SKIP() << "no gauge of this module links \"Electricity\" yet";
  // clang-format off
  const struct {
    double turn_rate;
    double towards_x, towards_y;  // the gauge point the needle must lie on
  } cases[] = {
      {900, 230, 50},  {-900, 70, 50}, {1200, 230, 50},  // full deflection: points 4 and 1
      {546, 186, 35},  {-546, 114, 35},                 // standard rate: points 3 and 2
      {0, 150, 35},                                     // midway between points 2 and 3
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "token 70 = " << c.turn_rate);
    panel->sim().set_token(70, c.turn_rate);
    panel->run_frames(1);
    const auto canvas = panel->frame_of("coord1");
    const double direction = degrees_towards(c.towards_x, c.towards_y);
    EXPECT_GT(needle_share(*canvas, direction, kNeedleWhite), 0.95) << canvas->save("coord_needle");
    EXPECT_LT(needle_share(*canvas, direction + 180, kNeedleWhite), 0.05);
  }
}

TEST_F(RenderedCoordTest, WithoutPowerTheNeedleStandsStraightUp) {
  RenderedPanel panel(pictures_.source(), {"coord1"});
  panel.sim().set_token(70, 900);
  const auto canvas = panel.frame_of("coord1");
  EXPECT_GT(needle_share(*canvas, -90, kNeedleWhite), 0.95) << canvas->save("coord_unpowered");
}

TEST_F(RenderedCoordTest, TheBallSlidesRightForAPositiveValue) {
  RenderedPanel panel(pictures_.source(), {"coord1"});
  const struct {
    double inclinometer;
    int centre_x;  // slider at x 140 + value * 0.585938, ball 28 wide
  } cases[] = {{0, 154}, {64, 191}, {-64, 116}, {127, 228}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "token 69 = " << c.inclinometer);
    panel.sim().set_token(69, c.inclinometer);
    const auto canvas = panel.frame_of("coord1");
    EXPECT_TRUE(near(canvas->at(c.centre_x, 223), kBallGrey)) << canvas->save("coord_ball");
    EXPECT_TRUE(near(canvas->at(c.centre_x - 16, 223), kFaceGrey));
    EXPECT_TRUE(near(canvas->at(c.centre_x + 16, 223), kFaceGrey));
  }
}

TEST_F(RenderedCoordTest, TheBackLightShowsTheRedCopyAndTheOwnSwitchTheBrightOne) {
  RenderedPanel panel(pictures_.source(), {"coord1", "coord2"});
  panel.sim().publish_i32("LIGHT_back", 1);
  panel.sim().publish_i32("LIGHT_left", 1);
  panel.sim().publish_i32("LIGHT_FO", 0);
  panel.cycle().close();
  panel.cycle().open();  // the switches exist now: link them
  const auto captain = panel.frame_of("coord1");
  const auto first_officer = panel.frame_of("coord2");
  // Needle straight up without power: its shaft crosses (150, 100).
  EXPECT_TRUE(near(captain->at(20, 20), kFaceGrey)) << captain->save("coord1_bright");
  EXPECT_TRUE(near(captain->at(150, 100), kNeedleWhite));
  EXPECT_TRUE(near(first_officer->at(20, 20), kRedFaceColour)) << first_officer->save("coord2_red");
  EXPECT_TRUE(near(first_officer->at(150, 100), kRedNeedleColour));
  EXPECT_TRUE(near(first_officer->at(154, 223), kRedBallColour));
}

TEST_F(RenderedCoordTest, AtNightThePlainCopyIsDimmedAndTheLitCopiesAreNot) {
  RenderedPanel panel(pictures_.source(), {"coord1", "coord2"});
  panel.sim().publish_i32("LIGHT_back", 0);
  panel.sim().publish_i32("LIGHT_left", 1);
  panel.sim().publish_i32("LIGHT_FO", 0);
  panel.cycle().close();
  panel.cycle().open();
  const auto lit = panel.frame_of("coord1", host::PanelLight::kNight);
  const auto plain = panel.frame_of("coord2", host::PanelLight::kNight);
  EXPECT_TRUE(near(lit->at(20, 20), kFaceGrey)) << lit->save("coord1_night");
  EXPECT_TRUE(near(lit->at(150, 100), kNeedleWhite));
  EXPECT_LT(plain->at(150, 100).r, 80) << plain->save("coord2_night");
  EXPECT_LT(plain->at(20, 20).r, 25);
}

}  // namespace

namespace {

// With the build's artwork: the needle's pixels lie along the line to the table point.
TEST(RenderedCoordArtwork,
     TheNeedleLiesOnTheTurnMarkAtStandardRateAndOnTheEndPointAtFullDeflection) {
  RenderedPanel panel(artwork_pictures(), {"adi1", "coord1"});  // the ADI links the power
  panel.sim().publish_i32("Electricity", 1);
  const struct {
    double turn_rate;
    double towards_x, towards_y;
  } cases[] = {{546, 186, 35}, {-546, 114, 35}, {900, 230, 50}, {-900, 70, 50}, {0, 150, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "token 70 = " << c.turn_rate);
    panel.sim().set_token(70, c.turn_rate);
    panel.run_frames(2);
    const Spot needle = centroid(panel.pixels_of("coord1", "R.2"));
    const double expected = bearing_on_screen(150, 150, c.towards_x, c.towards_y);
    EXPECT_NEAR(angle_difference(bearing_on_screen(150, 150, needle.x, needle.y), expected), 0, 1.5)
        << panel.draw_last("coord1")->save("coord_artwork");
  }
}

}  // namespace
