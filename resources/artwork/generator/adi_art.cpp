// The attitude director indicator's pictures. Face coordinates are pixels of the 179 x 202
// face; the ball window (117 x 117 at (31,38)) and the bank pointer centre on (89,96).
//
// A part drawn in another colour, place or shape changes its rows, by picture id (the 0x1000 and
// 0x2000 series), in resources/artwork/tests/picture_content_test.cpp: the colour table `kSamples`
// of `Pictures.ShowTheirPartsInTheirColours`, `kOpaqueRegions` and `kClear`, and `AdiBall.*` for
// the ball's ladder; then `make reference-frames` redraws the panel frames that show it.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "picture.h"
#include "resources/adi_pictures.h"

namespace {

using namespace adi_pic;

constexpr int kDayBits = 8;
constexpr int kRedBallBits = 4;  // the red ball is stored in 16 colours

constexpr int kFaceWidth = 179;
constexpr int kFaceHeight = 202;
constexpr double kFaceCorner = 8.0;
constexpr Point kCentre = {89.5, 96.5};     // middle of the ball window's pixels
constexpr double kBallWindowRadius = 58.5;  // 117 px window
constexpr double kBezelRadius = 60.5;

// Bank scale: the pointer's triangle rides at 43..56 px from the centre, the scale outside it.
constexpr double kBankScaleInner = 61.5;
constexpr double kBankTickShort = 68.0;
constexpr double kBankTickLong = 72.0;
constexpr double kBankIndexOuter = 71.0;
constexpr double kShortTicks[] = {10.0, 20.0};
constexpr double kLongTicks[] = {30.0, 60.0};

// Slots of the three scales and the tube, as the tree places their pictures.
struct Box {
  double x, y, w, h;
};
constexpr Box kSpeedSlot = {7, 72, 14, 62};
constexpr Box kGlideslopeSlot = {159, 72, 14, 62};
constexpr Box kLocalizerSlot = {54, 158, 71, 12};
constexpr Box kTube = {66, 189, 48, 13};
constexpr Point kLampCentre = {171.5, 16.5};  // 13 x 13 lamp at (165,10)
constexpr double kLampRadius = 6.2;
constexpr double kInclinometerBallWidth = 11.0;

// Ball: 256 x 256, horizon on row 127, 2 px per degree, a line every 2.5 degrees.
constexpr int kBallSize = 256;
constexpr double kHorizonRow = 127.0;
constexpr double kPixelsPerDegree = 2.0;
constexpr double kLineStepDegrees = 2.5;
constexpr int kLabelledLines = 6;  // 5 .. 30 degrees
constexpr double kEndLineDegrees = 35.5;
constexpr double kBallMiddle = 128.0;
constexpr double kLongLineHalf = 17.0;
constexpr double kShortLineHalf = 8.0;
constexpr double kEndLineHalf = 24.0;
constexpr double kLadderLabelSize = 8.5;

void slot_pennant(const Canvas& c, Box slot, const std::string& letters, bool vertical) {
  c.fill_rect(slot.x - 1, slot.y - 1, slot.w + 2, slot.h + 2, kSlotGrey);
  c.fill_rect(slot.x, slot.y, slot.w, slot.h, kFlagRed);
  if (!vertical) {
    c.text(letters, 10.0, Weight::kBold, slot.x + slot.w / 2, slot.y + slot.h / 2, kWhite);
    return;
  }
  const double step = slot.h / double(letters.size() + 1);
  for (size_t i = 0; i < letters.size(); ++i) {
    c.text(letters.substr(i, 1), 12.0, Weight::kBold, slot.x + slot.w / 2,
           slot.y + step * double(i + 1), kWhite);
  }
}

void bank_tick(const Canvas& c, double bearing, double outer, double width) {
  c.line(at_bearing(kCentre, kBankScaleInner, bearing), at_bearing(kCentre, outer, bearing), width,
         kWhite);
}

// The aircraft symbol's dark outline around its orange ink, so it reads on sky and ground
// alike; the ball's window leaves the inner half of the outline open.
constexpr double kSymbolOutline = 1.0;
constexpr double kSymbolWindowHole = 0.5;
constexpr double kSymbolDotRadius = 2.5;

// The symbol's two L-shaped wing bars about `centre`, grown by `grow` px all round.
void aircraft_symbol_wings(const Canvas& c, Point centre, double grow, Rgb8 ink) {
  for (double side : {-1.0, 1.0}) {
    const double inner = centre.x + side * 11.0;
    const double outer = centre.x + side * 33.0;
    c.fill_rect(std::min(inner, outer) - grow, centre.y - 1.5 - grow, 22.0 + 2 * grow,
                3.0 + 2 * grow, ink);
    const double leg = side < 0 ? inner - 3.0 : inner;
    c.fill_rect(leg - grow, centre.y - 1.5 - grow, 3.0 + 2 * grow, 8.0 + 2 * grow, ink);
  }
}

// Two wing bars and a centre dot, outlined.
void aircraft_symbol(const Canvas& c) {
  for (const auto& [grow, ink] : {std::pair{kSymbolOutline, kNearBlack}, {0.0, kOrange}}) {
    aircraft_symbol_wings(c, kCentre, grow, ink);
    c.fill_disc(kCentre.x, kCentre.y, kSymbolDotRadius + grow, ink);
  }
}

void draw_face(const Canvas& c) {
  c.fill_rounded_rect(0, 0, kFaceWidth, kFaceHeight, kFaceCorner, kFaceGrey);
  c.fill_disc(kCentre.x, kCentre.y, kBezelRadius + 1.5, kBezelGrey);
  c.clear_disc(kCentre.x, kCentre.y, kBallWindowRadius);

  c.fill_polygon({at_bearing(kCentre, kBankScaleInner - 1.0, 0.0),
                  {kCentre.x - 5.5, kCentre.y - kBankIndexOuter},
                  {kCentre.x + 5.5, kCentre.y - kBankIndexOuter}},
                 kWhite);
  for (double side : {-1.0, 1.0}) {
    for (double bearing : kShortTicks) bank_tick(c, side * bearing, kBankTickShort, 2.0);
    for (double bearing : kLongTicks) bank_tick(c, side * bearing, kBankTickLong, 2.5);
  }
  aircraft_symbol(c);

  slot_pennant(c, kSpeedSlot, "FS", true);
  c.text("F", 10.0, Weight::kBold, kSpeedSlot.x + kSpeedSlot.w / 2, kSpeedSlot.y - 8, kWhite);
  c.text("S", 10.0, Weight::kBold, kSpeedSlot.x + kSpeedSlot.w / 2, kSpeedSlot.y + kSpeedSlot.h + 8,
         kWhite);
  slot_pennant(c, kGlideslopeSlot, "GS", true);
  slot_pennant(c, kLocalizerSlot, "LOC", false);

  // Inclinometer tube with the two marks the ball sits between when centred.
  c.fill_rounded_rect(kTube.x, kTube.y, kTube.w, kTube.h, kTube.h / 2, kGlassGrey);
  c.fill_rect(kTube.x + 4, kTube.y + 2, kTube.w - 8, 2, kMidGrey);
  const double middle = kTube.x + kTube.w / 2;
  for (double side : {-1.0, 1.0}) {
    const double x = middle + side * (kInclinometerBallWidth / 2 + 1.5);
    c.line({x, kTube.y}, {x, kTube.y + kTube.h}, 1.5, kWhite);
  }

  // The unlit lamp's housing; the lamp picture covers it when lit.
  c.fill_disc(kLampCentre.x, kLampCentre.y, kLampRadius + 0.8, kBezelGrey);
  c.fill_disc(kLampCentre.x, kLampCentre.y, kLampRadius - 0.8, kSlotGrey);
}

void ladder_line(const Canvas& c, double row, double half_width) {
  c.fill_rect(kBallMiddle - half_width, row, 2 * half_width, 1, kWhite);
}

void chevron(const Canvas& c, double tip_row, double direction) {
  const double arms_row = tip_row - direction * 24.0;
  c.line({kBallMiddle - 20, arms_row}, {kBallMiddle, tip_row}, 3.0, kWhite);
  c.line({kBallMiddle + 20, arms_row}, {kBallMiddle, tip_row}, 3.0, kWhite);
}

void draw_ball(const Canvas& c) {
  c.fill_rect(0, 0, kBallSize, kHorizonRow, kSkyBlue);
  c.fill_rect(0, kHorizonRow, kBallSize, kBallSize - kHorizonRow, kNearBlack);
  c.fill_rect(0, kHorizonRow, kBallSize, 1, kWhite);
  // Lines every 2.5 degrees up to 32.5; the next one is the end line at 35.5.
  const int steps = int(kEndLineDegrees / kLineStepDegrees) - 1;
  for (int step = 1; step <= steps; ++step) {
    const double degrees = step * kLineStepDegrees;
    const double offset = degrees * kPixelsPerDegree;
    const bool labelled = step % 2 == 0 && step / 2 <= kLabelledLines;
    for (double direction : {-1.0, 1.0}) {
      const double row = kHorizonRow + direction * offset;
      ladder_line(c, row, labelled ? kLongLineHalf : kShortLineHalf);
      if (!labelled) continue;
      const std::string label = std::to_string(int(degrees));
      for (double side : {-1.0, 1.0}) {
        c.text(label, kLadderLabelSize, Weight::kBold, kBallMiddle + side * (kLongLineHalf + 8),
               row + 0.5, kWhite);
      }
    }
  }
  const double end_offset = kEndLineDegrees * kPixelsPerDegree;
  for (double direction : {-1.0, 1.0}) {
    const double row = kHorizonRow + direction * end_offset;
    ladder_line(c, row, kEndLineHalf);
    chevron(c, row + direction * 8.0, -direction);
  }
}

void draw_bank_pointer(const Canvas& c) {
  // The tip starts above the picture so the top row still shows it.
  c.fill_polygon({{4.5, -1.5}, {9.5, 13}, {-0.5, 13}}, kWhite);
}

void draw_localizer_pointer(const Canvas& c) {
  c.fill_rect(0, 0, 9, 12, kOrange);
  c.fill_rect(4, 0, 1, 12, kNearBlack);
}

void draw_glideslope_pointer(const Canvas& c) {
  c.fill_polygon({{0, 4.5}, {9, 0}, {9, 9}}, kOrange);
}

void draw_speed_pointer(const Canvas& c) {
  c.fill_disc(4.5, 4.5, 4.5, kOrange);
  c.clear_disc(4.5, 4.5, 2.2);
}

void draw_lamp(const Canvas& c) {
  c.fill_disc(6.5, 6.5, kLampRadius, kDarkYellow);
  c.fill_disc(6.5, 6.5, kLampRadius - 1.2, kYellow);
  c.fill_disc(5.0, 5.0, 1.6, kLampHighlight);
}

void draw_inclinometer_ball(const Canvas& c) {
  c.fill_disc(5.5, 5.5, 5.4, kMidGrey);
  c.fill_disc(5.5, 5.5, 4.3, kLightGrey);
  c.fill_disc(4.3, 4.3, 1.3, kWhite);
}

void draw_localizer_scale(const Canvas& c) {
  c.fill_rect(0, 0, 71, 12, kScaleGrey);
  c.fill_rect(7, 4, 4, 4, kWhite);
  c.fill_rect(60, 4, 4, 4, kWhite);
  c.fill_rect(35, 1, 1, 10, kWhite);
}

void draw_vertical_scale(const Canvas& c) {
  c.fill_rect(0, 0, 14, 62, kScaleGrey);
  for (double offset : {-24.0, -12.0, 12.0, 24.0}) c.fill_rect(4, 30 + offset, 6, 2, kWhite);
  c.fill_rect(2, 30, 10, 2, kWhite);
}

void draw_fd_bank_bar(const Canvas& c) {
  c.fill_rect(0, 0, 3, 71, kDarkYellow);
  c.fill_rect(1, 0, 1, 71, kYellow);
}

void draw_fd_pitch_bar(const Canvas& c) {
  c.fill_rect(0, 0, 71, 3, kDarkYellow);
  c.fill_rect(0, 1, 71, 1, kYellow);
}

void whole_window(const Canvas& c) { c.fill_rect(0, 0, c.width(), c.height(), kWindowInside); }

void disc_window(const Canvas& c) {
  c.fill_disc_pixels(c.width() / 2.0, c.height() / 2.0, c.width() / 2.0, kWindowInside);
}

// The ball shows through a disc, except where the face's aircraft symbol stands: the face
// is drawn before the ball, so the symbol stays in front of the ball through this hole. The
// hole ends half a pixel inside the symbol's outline, so every pixel it opens is face ink.
void ball_window(const Canvas& c) {
  disc_window(c);
  cairo_save(c.cr());
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
  const Point centre = {c.width() / 2.0, c.height() / 2.0};
  aircraft_symbol_wings(c, centre, kSymbolWindowHole, kTransparent);
  c.fill_disc_pixels(centre.x, centre.y, kSymbolDotRadius + kSymbolWindowHole, kTransparent);
  cairo_restore(c.cr());
}

void tube_window(const Canvas& c) {
  c.fill_rounded_rect(0, 0, c.width(), c.height(), c.height() / 2.0, kWindowInside);
}

// Rounded at the left like the ball, its lower right corner cut away.
void bank_bar_window(const Canvas& c) {
  constexpr double kRound = 30.0;
  constexpr double kCut = 24.0;
  const double w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  c.use(kWindowInside);
  cairo_move_to(cr, w, 0);
  cairo_line_to(cr, w, h - kCut);
  cairo_line_to(cr, w - kCut, h);
  cairo_arc(cr, kRound, h - kRound, kRound, kPi / 2, kPi);
  cairo_arc(cr, kRound, kRound, kRound, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void pitch_bar_window(const Canvas& c) {
  constexpr double kRound = 30.0;
  const double w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  c.use(kWindowInside);
  cairo_move_to(cr, 0, h);
  cairo_arc(cr, kRound, kRound, kRound, kPi, 3 * kPi / 2);
  cairo_arc(cr, w - kRound, kRound, kRound, 3 * kPi / 2, 2 * kPi);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

void add_adi_pictures(Catalogue& catalogue) {
  catalogue.day_and_night(kFace, kRedFace, kFaceWidth, kFaceHeight, kDayBits, kDayBits, draw_face);
  catalogue.day_and_night(kBall, kRedBall, kBallSize, kBallSize, kDayBits, kRedBallBits, draw_ball);
  catalogue.day_and_night(kBankPointer, kRedBankPointer, 9, 13, kDayBits, kDayBits,
                          draw_bank_pointer);
  catalogue.day_and_night(kLocalizerPointer, kRedLocalizerPointer, 9, 12, kDayBits, kDayBits,
                          draw_localizer_pointer);
  catalogue.day_and_night(kGlideslopePointer, kRedGlideslopePointer, 9, 9, kDayBits, kDayBits,
                          draw_glideslope_pointer);
  catalogue.day_and_night(kSpeedPointer, kRedSpeedPointer, 9, 9, kDayBits, kDayBits,
                          draw_speed_pointer);
  catalogue.day(kLamp, 13, 13, kDayBits, draw_lamp);
  catalogue.day_and_night(kInclinometerBall, kRedInclinometerBall, 11, 11, kDayBits, kDayBits,
                          draw_inclinometer_ball);
  catalogue.day_and_night(kLocalizerScale, kRedLocalizerScale, 71, 12, kDayBits, kDayBits,
                          draw_localizer_scale);
  catalogue.day_and_night(kVerticalScale, kRedVerticalScale, 14, 62, kDayBits, kDayBits,
                          draw_vertical_scale);
  catalogue.day_and_night(kFdBankBar, kRedFdBankBar, 3, 71, kDayBits, kDayBits, draw_fd_bank_bar);
  catalogue.day_and_night(kFdPitchBar, kRedFdPitchBar, 71, 3, kDayBits, kDayBits,
                          draw_fd_pitch_bar);

  for (uint32_t ball : {kBall, kRedBall}) catalogue.window(ball + 1, 117, 117, ball_window);
  for (uint32_t pointer : {kLocalizerPointer, kRedLocalizerPointer})
    catalogue.window(pointer + 1, 71, 12, whole_window);
  for (uint32_t pointer :
       {kGlideslopePointer, kRedGlideslopePointer, kSpeedPointer, kRedSpeedPointer})
    catalogue.window(pointer + 1, 14, 62, whole_window);
  for (uint32_t ball : {kInclinometerBall, kRedInclinometerBall})
    catalogue.window(ball + 1, 48, 13, tube_window);
  for (uint32_t bar : {kFdBankBar, kRedFdBankBar})
    catalogue.window(bar + 1, 126, 94, bank_bar_window);
  for (uint32_t bar : {kFdPitchBar, kRedFdPitchBar})
    catalogue.window(bar + 1, 81, 118, pitch_bar_window);
}
