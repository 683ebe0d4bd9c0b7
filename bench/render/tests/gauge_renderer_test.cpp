// How the renderer draws each kind of element: positions, turns, travel and screen
// directions, read back from the pixels of small handmade records and pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "bench/render/gauge_renderer.h"
#include "module/element_builders.h"
#include "bench/tests/support/pixels.h"
#include "bench/tests/support/test_dib.h"

using cycle::ElementState;
using cycle::GaugeFrame;
using host::PanelLight;
using layout::PanelColour;
using layout::PanelColours;

namespace render {
namespace {

const Rgb kPanel = {40, 40, 40};
const Rgb kWhite = {250, 250, 250};
const Rgb kBlue = {30, 60, 220};
const Rgb kGreen = {30, 200, 30};
const Rgb kWindow = {1, 1, 1};

constexpr uint32_t kPictureId = 0x100;
constexpr uint32_t kSecondId = 0x200;

ElementRow row(uint32_t picture, Point position, Point pivot = kNoPivot, uint32_t flags = 0x3) {
  return {picture, position, pivot, flags, nullptr};
}

class RendererTest : public testing::Test {
 protected:
  // Draws the elements on a canvas painted in the panel colour.
  void draw(std::vector<ElementState> states, PanelLight light = PanelLight::kDay) {
    cairo_set_source_rgb(canvas_.context(), kPanel.r / 255.0, kPanel.g / 255.0, kPanel.b / 255.0);
    cairo_paint(canvas_.context());
    GaugeFrame frame;
    frame.elements = std::move(states);
    draw_gauge(canvas_.context(), frame, pictures_.source(), light);
  }
  void expect_colour(int x, int y, Rgb expected) {
    EXPECT_TRUE(near(canvas_.at(x, y), expected))
        << "pixel (" << x << "," << y << ") is " << describe(canvas_.at(x, y)) << ", expected "
        << describe(expected) << "; image: " << canvas_.save("renderer_test");
  }

  Canvas canvas_{100, 100};
  TestPictures pictures_;
};

TEST_F(RendererTest, StaticImageStandsAtItsPositionAndItsBlackIsTransparent) {
  pictures_.add(kPictureId, shape_dib(10, 10, kWhite, [](int x, int) { return x < 5; }));
  auto e = static_image(row(kPictureId, {20, 30}), {nullptr, nullptr});
  draw({{&e.header}});
  expect_colour(20, 30, kWhite);
  expect_colour(24, 39, kWhite);
  expect_colour(25, 30, kPanel);  // black half of the picture
  expect_colour(19, 30, kPanel);
}

TEST_F(RendererTest, TheHiddenBitSkipsTheElementsOwnPictureButNotItsChildren) {
  pictures_.add(kPictureId, solid_dib(10, 10, kWhite));
  pictures_.add(kSecondId, solid_dib(4, 4, kGreen));
  auto child = static_image(row(kSecondId, {50, 50}), {nullptr, nullptr});
  ElementHeader* const children[] = {&child.header, nullptr};
  auto parent =
      static_image(row(kPictureId, {10, 10}, kNoPivot, 0x3 | kHidden), {nullptr, children});
  draw({{&parent.header}, {&child.header}});
  expect_colour(12, 12, kPanel);
  expect_colour(51, 51, kGreen);
}

TEST_F(RendererTest, LaterElementsInTreeOrderDrawOverEarlierOnes) {
  pictures_.add(kPictureId, solid_dib(10, 10, kWhite));
  pictures_.add(kSecondId, solid_dib(10, 10, kGreen));
  auto first = static_image(row(kPictureId, {10, 10}), {nullptr, nullptr});
  auto second = static_image(row(kSecondId, {15, 10}), {nullptr, nullptr});
  draw({{&first.header}, {&second.header}});
  expect_colour(12, 12, kWhite);
  expect_colour(17, 12, kGreen);
}

// A needle drawn pointing right: a bar from its hub (pivot) to the tip, 20 px long.
void add_right_pointing_needle(TestPictures& pictures) {
  pictures.add(kPictureId,
               shape_dib(25, 5, kWhite, [](int x, int y) { return x >= 4 && y >= 1 && y <= 3; }));
}

struct TurnCase {
  double value;
  int tip_x, tip_y;  // where the needle's tip lands about the gauge point (50,50)
};

TEST_F(RendererTest, ANeedleTurnsClockwiseByItsValueAboutItsPivot) {
  add_right_pointing_needle(pictures_);
  auto n =
      needle(row(kPictureId, {50, 50}, {5, 2}), {nullptr, nullptr}, {0, nullptr, nullptr, 0, 0});
  const TurnCase cases[] = {{0, 67, 50},   {90, 50, 67},  {180, 33, 50},
                            {270, 50, 33}, {-90, 50, 33}, {45, 62, 62}};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    draw({{&n.header, c.value}});
    expect_colour(c.tip_x, c.tip_y, kWhite);
    // The opposite side of the pivot stays empty.
    expect_colour(100 - c.tip_x, 100 - c.tip_y, kPanel);
  }
}

TEST_F(RendererTest, ANeedleWithATablePointsAtItsPointsAndInterpolatesTheAngleBetweenThem) {
  add_right_pointing_needle(pictures_);
  // Straight up at -1, right at 0 (35 px away), straight down at +3.
  // clang-format off
  static const NonlinearityPoint table[] = {
      {50, 10, -1.0, 0.0}, {85, 50, 0.0, 0.0}, {50, 90, 3.0, 0.0}};
  auto n = needle(row(kPictureId, {50, 50}, {5, 2}), {nullptr, nullptr}, {0, nullptr, table, 3, 12});
  const TurnCase cases[] = {
      {-1.0, 50, 33},    // on point 1
      {-0.5, 62, 38},    // halfway from up to right: 45 degrees up-right
      {0.0, 67, 50},     // on point 2
      {1.5, 62, 62},     // halfway from right to down
      {3.0, 50, 67},     // on point 3
      {-9.0, 50, 33},    // beyond the table: its end point
      {9.0, 50, 67},
  };
  // clang-format on
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    draw({{&n.header, c.value}});
    expect_colour(c.tip_x, c.tip_y, kWhite);
  }
}

TEST_F(RendererTest, ASliderShiftsRightByValueTimesScaleToTheNearestPixel) {
  pictures_.add(kPictureId, solid_dib(4, 4, kWhite));
  auto s = slider(row(kPictureId, {40, 40}), {nullptr, nullptr}, 0, 0.585938);
  ElementState state{&s.header};
  state.x = -64.0;  // -37.5 px: 38 to the left
  draw({state});
  expect_colour(2, 41, kWhite);
  expect_colour(5, 41, kWhite);
  expect_colour(6, 41, kPanel);
  expect_colour(1, 41, kPanel);
}

TEST_F(RendererTest, AnIconShowsPictureResourceIdPlusItsValueAndNoneOutsideItsPictures) {
  pictures_.add(kPictureId, solid_dib(6, 6, kWhite));
  pictures_.add(kPictureId + 1, solid_dib(6, 6, kGreen));
  auto i = icon(row(kPictureId, {10, 10}), {nullptr, nullptr}, 0, 2, nullptr);
  const struct {
    double value;
    Rgb shown;
  } cases[] = {{0.0, kWhite}, {1.0, kGreen}, {1.9, kGreen}, {2.0, kPanel}, {-1.0, kPanel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    draw({{&i.header, c.value}});
    expect_colour(12, 12, c.shown);
  }
}

// A 4 x 4 pointer in a 24 x 4 window.
class MovingImageTest : public RendererTest {
 protected:
  void SetUp() override {
    pictures_.add(kPictureId, solid_dib(4, 4, kWhite));
    pictures_.add(kPictureId + 1, solid_dib(24, 4, kWindow));
  }
  // Column where the pointer's left edge lands, or -1 when no pointer pixel is in view.
  int pointer_left(double value, double first, double second) {
    auto m = moving_image(row(kPictureId, {10, 50}), {nullptr, nullptr},
                          {0, first, second, nullptr}, kNoTravel);
    ElementState state{&m.header};
    state.x = value;
    draw({state});
    for (int x = 0; x < 40; ++x) {
      if (near(canvas_.at(x, 51), kWhite)) return x;
    }
    return -1;
  }
};

TEST_F(MovingImageTest, TheValuesPlaceInTheRangeMovesThePictureFromTheStartEdgeToTheEnd) {
  EXPECT_EQ(pointer_left(-127, -127, 127), 10);
  EXPECT_EQ(pointer_left(0, -127, 127), 20);
  EXPECT_EQ(pointer_left(127, -127, 127), 30);  // window 24 wide, pointer 4: end edge at 30
}

TEST_F(MovingImageTest, AReversedRangeRunsFromItsFirstBoundAtTheStartEdge) {
  EXPECT_EQ(pointer_left(40, 40, -47), 10);
  EXPECT_EQ(pointer_left(-47, 40, -47), 30);
  EXPECT_EQ(pointer_left(-3.5, 40, -47), 20);
}

TEST_F(MovingImageTest, OutsideTheRangeThePictureStaysAtTheNearerEnd) {
  EXPECT_EQ(pointer_left(50, 40, -47), 10);
  EXPECT_EQ(pointer_left(-60, 40, -47), 30);
  EXPECT_EQ(pointer_left(-500, -127, 127), 10);
}

TEST_F(MovingImageTest, OnlyTheWindowsPixelsShowThePicture) {
  pictures_.add(kPictureId + 1, shape_dib(24, 4, kWindow, [](int x, int) { return x < 20; }));
  auto m = moving_image(row(kPictureId, {10, 50}), {nullptr, nullptr}, {0, 0.0, 1.0, nullptr},
                        kNoTravel);
  ElementState state{&m.header};
  state.x = 1.0;  // pointer at columns 30..33, past the window's last column 29
  draw({state});
  for (int x = 26; x < 36; ++x) expect_colour(x, 51, kPanel);
}

TEST_F(RendererTest, ADrumStripShowsItsTopAtTheFirstBoundAndItsBottomAtTheSecond) {
  // A strip of three 10 px cells (white, green, blue) behind a one-cell window.
  pictures_.add(kPictureId,
                make_dib({10, 30, 8, false, {kBlack, kWhite, kGreen, kBlue}, [](int, int y) {
                            return 1 + y / 10;
                          }}));
  pictures_.add(kPictureId + 1, solid_dib(10, 10, kWindow));
  auto m = moving_image(row(kPictureId, {20, 20}), {nullptr, nullptr}, kNoTravel,
                        {0, 0.0, 10.0, nullptr});
  const struct {
    double value;
    Rgb in_window;
  } cases[] = {{0.0, kWhite}, {5.0, kGreen}, {10.0, kBlue}, {11.0, kBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    ElementState state{&m.header};
    state.y = c.value;
    draw({state});
    expect_colour(25, 25, c.in_window);
    expect_colour(25, 31, kPanel);  // below the window
  }
}

// An attitude-ball-like sprite: a 60 x 60 picture, sky above its middle row, earth below,
// behind a 40 x 40 window at (10,10) turning about the window's centre (30,30).
class SpriteTest : public RendererTest {
 protected:
  void SetUp() override {
    pictures_.add(kPictureId, make_dib({60, 60, 8, false, {kBlack, kBlue, kGreen}, [](int, int y) {
                                          return y < 30 ? 1 : 2;
                                        }}));
    pictures_.add(kPictureId + 1, solid_dib(40, 40, kWindow));
  }
  void draw_ball(double y, double rotation) {
    ball_ = sprite(row(kPictureId, {10, 10}, {30, 30}), {nullptr, nullptr}, {0, 0.0, nullptr},
                   {0, 2.0, nullptr}, {0, -1.0, nullptr});
    ElementState state{&ball_.header};
    state.y = y;
    state.rotation = rotation;
    draw({state});
  }
  SpriteElement ball_;
};

TEST_F(SpriteTest, AtRestThePicturesCentreSitsOnThePivot) {
  draw_ball(0, 0);
  expect_colour(30, 28, kBlue);
  expect_colour(30, 32, kGreen);
  expect_colour(5, 30, kPanel);  // outside the window
}

TEST_F(SpriteTest, TheScaledValueMovesTheWindowSoANegativeYShowsThePictureLower) {
  draw_ball(-5, 0);  // scale_y 2: the window moves 10 px up the picture
  expect_colour(30, 38, kBlue);
  expect_colour(30, 42, kGreen);
}

TEST_F(SpriteTest, TheWindowTurnsWithScaledRotationSoThePictureTurnsClockwiseForAPositiveValue) {
  draw_ball(0, 20);  // scale_rotation -1: the picture turns 20 degrees clockwise
  // The horizon now falls to the right: at x = 45 it lies near y = 35.5, at x = 15 near 24.5.
  expect_colour(45, 33, kBlue);
  expect_colour(45, 38, kGreen);
  expect_colour(15, 22, kBlue);
  expect_colour(15, 27, kGreen);
}

TEST_F(SpriteTest, TheShiftActsInThePicturesOwnFrameBeforeTheTurn) {
  draw_ball(-5, 90);  // 10 px towards the picture's bottom, then a quarter turn clockwise
  expect_colour(17, 30, kGreen);
  expect_colour(23, 30, kBlue);
}

TEST_F(RendererTest, AtNightUnlitElementsAreDarkenedAndLitOnesKeepTheirColours) {
  pictures_.add(kPictureId, solid_dib(10, 10, kWhite));
  auto plain = static_image(row(kPictureId, {10, 10}, kNoPivot, 0x3), {nullptr, nullptr});
  auto lit = static_image(row(kPictureId, {30, 10}, kNoPivot, 0x7), {nullptr, nullptr});
  draw({{&plain.header}, {&lit.header}}, PanelLight::kNight);
  const Rgb dark = canvas_.at(12, 12);
  EXPECT_LT(dark.r, 80) << describe(dark);
  EXPECT_GT(dark.r, 20) << "darkened, not black: " << describe(dark);
  expect_colour(32, 12, kWhite);
  draw({{&plain.header}}, PanelLight::kDay);
  expect_colour(12, 12, kWhite);
}

// A panel.cfg's [Color]: Day over everything by day; at night Night over the unlit elements
// instead of the darkening, Luminous over the lit ones; a colour the file lacks keeps the
// bench's own rule.
TEST_F(RendererTest, APanelsColoursTintTheUnlitAndTheLitElements) {
  pictures_.add(kPictureId, solid_dib(10, 10, kWhite));
  auto plain = static_image(row(kPictureId, {10, 10}, kNoPivot, 0x3), {nullptr, nullptr});
  auto lit = static_image(row(kPictureId, {30, 10}, kNoPivot, 0x7), {nullptr, nullptr});
  GaugeFrame frame;
  frame.elements = {{&plain.header}, {&lit.header}};
  GaugeRenderer renderer(pictures_.source());
  const auto draw_in = [&](PanelLight light, const PanelColours& colours) {
    renderer.draw(canvas_.context(), frame, panel_lighting(light, colours));
  };
  const PanelColours colours = {PanelColour{200, 200, 100}, PanelColour{128, 64, 255},
                                PanelColour{255, 0, 0}};
  draw_in(PanelLight::kDay, colours);
  expect_colour(12, 12, {196, 196, 98});  // 250 * 200 / 255, 250 * 100 / 255
  expect_colour(32, 12, {196, 196, 98});
  draw_in(PanelLight::kNight, colours);
  expect_colour(12, 12, {125, 63, 250});
  expect_colour(32, 12, {250, 0, 0});
  draw_in(PanelLight::kNight, PanelColours{std::nullopt, std::nullopt, PanelColour{0, 255, 0}});
  expect_colour(12, 12, {55, 55, 55});  // darkened to 22 %
  expect_colour(32, 12, {0, 250, 0});
}

TEST_F(RendererTest, AMissingPictureIsReportedByItsId) {
  auto e = static_image(row(0x3a00, {0, 0}), {nullptr, nullptr});
  try {
    draw({{&e.header}});
    FAIL() << "drew a picture that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("0x3a00"), std::string::npos) << error.what();
  }
}

}  // namespace

namespace {

// Byte-for-byte equality of two canvases.
bool same_pixels(const Canvas& a, const Canvas& b) {
  cairo_surface_flush(a.surface());
  cairo_surface_flush(b.surface());
  const size_t bytes = size_t(cairo_image_surface_get_stride(a.surface())) * a.height();
  return std::memcmp(cairo_image_surface_get_data(a.surface()),
                     cairo_image_surface_get_data(b.surface()), bytes) == 0;
}

TEST(KeptTurns, TheRendererRedrawsAMovedElementAndMatchesAFreshDrawingToTheBit) {
  TestPictures pictures;
  add_right_pointing_needle(pictures);
  pictures.add(kSecondId, make_dib({60, 60, 8, false, {kBlack, kBlue, kGreen}, [](int, int y) {
                                      return y < 30 ? 1 : 2;
                                    }}));
  pictures.add(kSecondId + 1, shape_dib(40, 40, kWindow, [](int x, int y) {
                 return std::hypot(x - 19.5, y - 19.5) < 20;
               }));
  auto n =
      needle(row(kPictureId, {50, 50}, {5, 2}), {nullptr, nullptr}, {0, nullptr, nullptr, 0, 0});
  auto ball = sprite(row(kSecondId, {10, 10}, {30, 30}), {nullptr, nullptr}, {0, 0.0, nullptr},
                     {0, 2.0, nullptr}, {0, -1.0, nullptr});
  render::GaugeRenderer renderer(pictures.source());
  const struct {
    double needle, pitch, bank;
    PanelLight light;
  } steps[] = {{30, 0, 0, PanelLight::kDay},
               {30, 0, 0, PanelLight::kDay},
               {31.5, -3, 12, PanelLight::kDay},
               {31.5, -3, 12, PanelLight::kNight},
               {200, 4, -40, PanelLight::kNight}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "needle " << step.needle << " bank " << step.bank);
    ElementState ball_state{&ball.header};
    ball_state.y = step.pitch;
    ball_state.rotation = step.bank;
    GaugeFrame frame;
    frame.elements = {ball_state, {&n.header, step.needle}};
    Canvas kept(100, 100), fresh(100, 100);
    cairo_translate(kept.context(), 3, 2);  // not at the origin, as on a panel
    cairo_translate(fresh.context(), 3, 2);
    renderer.draw(kept.context(), frame, step.light);
    draw_gauge(fresh.context(), frame, pictures.source(), step.light);
    EXPECT_TRUE(same_pixels(kept, fresh)) << kept.save("kept") << " " << fresh.save("fresh");
  }
}

}  // namespace
}  // namespace render
