// The turn coordinator's pictures. Face coordinates are pixels of the 302 x 302 face; the
// needle turns about (150,150) and its table puts the turn marks at about 17 degrees.
//
// A part drawn in another colour, place or shape changes its rows, by picture id (the 0x5000
// series), in resources/artwork/tests/picture_content_test.cpp: the colour table `kSamples` of
// `Pictures.ShowTheirPartsInTheirColours`, `kOpaqueRegions` and `kClear`, and
// `Pointers.TurnNeedleHasItsHubAtTwelveFourteenAndPointsRight`; then `make reference-frames`
// redraws the panel frames that show it.
#include <cmath>

#include "picture.h"
#include "resources/coord_pictures.h"

namespace {

using namespace coord_pic;

constexpr int kFaceBits = 4;  // both faces are stored in 16 colours
constexpr int kPartBits = 8;

constexpr int kFaceSize = 302;
constexpr Point kDialCentre = {151.0, 151.0};
constexpr double kDialRadius = 150.0;
constexpr Point kPivot = {150.5, 150.5};  // middle of face pixel (150,150)

// Where the needle points at the turn marks: the table's point (114,35) about the pivot.
const double kTurnMarkDegrees = std::atan2(150.0 - 114.0, 150.0 - 35.0) / kRadiansPerDegree;
constexpr double kMarksInner = 108.0;
constexpr double kMarksOuter = 124.0;
constexpr double kLetterDegrees = 52.0;
constexpr double kLetterRadius = 112.0;

// Tube: the ball (28 x 36 at (140,205)) slides 74 px either way on a straight line.
constexpr Point kBallRest = {154.0, 223.0};
constexpr double kBallTravel = 75.0;
constexpr double kBallHalfWidth = 14.0;
constexpr double kTubeSag = 4.0;
constexpr double kTubeThickness = 44.0;

constexpr double kWindowX = 218.0;
constexpr double kWindowY = 118.0;
constexpr double kWindowWidth = 30.0;
constexpr double kWindowHeight = 36.0;

constexpr int kNeedleWidth = 115;
constexpr int kNeedleHeight = 28;
constexpr Point kHub = {12.5, 14.5};  // middle of needle pixel (12,14)

void tube_path(cairo_t* cr, double end_offset) {
  const double left = kBallRest.x - kBallTravel - kBallHalfWidth + end_offset;
  const double right = kBallRest.x + kBallTravel + kBallHalfWidth - end_offset;
  cairo_move_to(cr, left, kBallRest.y);
  cairo_curve_to(cr, left + 50, kBallRest.y + kTubeSag * 1.3, right - 50,
                 kBallRest.y + kTubeSag * 1.3, right, kBallRest.y);
}

void draw_tube(const Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  tube_path(cr, 0);
  c.use(kBezelGrey);
  cairo_set_line_width(cr, kTubeThickness + 3);
  cairo_stroke(cr);
  tube_path(cr, 0);
  c.use(kGlassGrey);
  cairo_set_line_width(cr, kTubeThickness);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, -kTubeThickness / 2 + 6);
  tube_path(cr, 10);
  c.use(kGlassHighlight);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (double side : {-1.0, 1.0}) {
    const double x = kBallRest.x + side * (kBallHalfWidth + 1.5);
    c.line({x, kBallRest.y - kTubeThickness / 2}, {x, kBallRest.y + kTubeThickness / 2 + 5}, 2.0,
           kWhite);
  }
}

void turn_mark(const Canvas& c, double degrees) {
  c.turned(kPivot, degrees, [&] {
    c.fill_rect(-4, -(kMarksOuter - 4), 8, kMarksOuter - 4 - kMarksInner, kWhite);
    c.fill_disc(0, -(kMarksOuter - 4), 4, kWhite);
  });
}

void draw_face(const Canvas& c) {
  c.fill_disc(kDialCentre.x, kDialCentre.y, kDialRadius, kBezelGrey);
  c.fill_disc(kDialCentre.x, kDialCentre.y, kDialRadius - 5, kNearBlack);

  c.turned(kPivot, 0.0,
           [&] { c.fill_rect(-2, -kMarksOuter, 4, kMarksOuter - kMarksInner, kWhite); });
  turn_mark(c, -kTurnMarkDegrees);
  turn_mark(c, kTurnMarkDegrees);
  const Point left = at_bearing(kPivot, kLetterRadius, -kLetterDegrees);
  const Point right = at_bearing(kPivot, kLetterRadius, kLetterDegrees);
  c.text("L", 24.0, Weight::kBold, left.x, left.y, kWhite);
  c.text("R", 24.0, Weight::kBold, right.x, right.y, kWhite);

  c.fill_rect(kWindowX - 3, kWindowY - 3, kWindowWidth + 6, kWindowHeight + 6, kWhite);
  c.fill_rect(kWindowX, kWindowY, kWindowWidth, kWindowHeight, kSlotGrey);

  draw_tube(c);
  c.text("2 MIN", 15.0, Weight::kBold, kDialCentre.x, 268.0, kWhite);
}

// Drawn pointing right, hub at the left end.
void draw_needle(const Canvas& c) {
  c.fill_rect(kHub.x, kHub.y - 1.5, 76, 3, kShaftGrey);
  c.fill_rect(84, kHub.y - 3, kNeedleWidth - 84, 6, kWhite);
  c.fill_disc(kHub.x, kHub.y, 11.0, kMidGrey);
  c.fill_disc(kHub.x, kHub.y, 7.0, kBezelGrey);
  c.fill_disc(kHub.x - 2.5, kHub.y - 2.5, 2.5, kLightGrey);
}

void draw_ball(const Canvas& c) {
  cairo_t* cr = c.cr();
  auto oval = [&](double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, 14.0, 18.0);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
  };
  c.use(kMidGrey);
  oval(13.8, 17.8);
  c.use(kLightGrey);
  oval(12.2, 16.2);
  c.fill_disc(10.0, 11.0, 3.5, kBallHighlight);
}

void draw_window_icon(const Canvas& c) {
  c.fill_rect(0, 0, kWindowWidth, kWindowHeight, kIconGrey);
  c.fill_rect(0, 0, kWindowWidth, 9, kLightGrey);
}

}  // namespace

void add_coord_pictures(Catalogue& catalogue) {
  catalogue.day_and_night(kFace, kRedFace, kFaceSize, kFaceSize, kFaceBits, kFaceBits, draw_face);
  catalogue.day_and_night(kNeedle, kRedNeedle, kNeedleWidth, kNeedleHeight, kPartBits, kPartBits,
                          draw_needle);
  catalogue.day_and_night(kBall, kRedBall, 28, 36, kPartBits, kPartBits, draw_ball);
  catalogue.day_and_night(kWindowIcon, kRedWindowIcon, int(kWindowWidth), int(kWindowHeight),
                          kPartBits, kPartBits, draw_window_icon);
}
