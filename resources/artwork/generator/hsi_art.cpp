// The horizontal situation indicator's pictures. Face coordinates are pixels of the 340 x 385
// face; the card and every needle turn about (153,221).
//
// A part drawn in another colour, place or shape changes its rows, by picture id (the 0x3000 and
// 0x4000 series), in resources/artwork/tests/picture_content_test.cpp: the colour table `kSamples`
// of `Pictures.ShowTheirPartsInTheirColours`, `kOpaqueRegions` and `kClear`, and
// `HsiDeviationBar.*`, `HsiCourseArrow.*` and `HsiDrumStrip.*` for those parts; then
// `make reference-frames` redraws the panel frames that show it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "picture.h"
#include "resources/hsi_pictures.h"

namespace {

using namespace hsi_pic;

constexpr int kDayBits = 8;
constexpr int kRedBigBits = 4;  // the red face, card and drum strip are stored in 16 colours
constexpr int kBarBits = 1;     // the deviation bar is a 1-bit picture

constexpr int kFaceWidth = 340;
constexpr int kFaceHeight = 385;
constexpr double kFaceCorner = 14.0;
constexpr Point kCardCentre = {153.0, 221.0};
constexpr double kCardRadius = 121.0;
// 1.5 px more than the card, so a thin dark gap stays visible around it.
constexpr double kHoleRadius = 122.5;

// Counter slots, as the tree places the drums: 20 x 30, 22 px apart.
constexpr double kDrumWidth = 20.0;
constexpr double kDrumHeight = 30.0;
constexpr double kDrumPitch = 22.0;
constexpr double kCourseDrumsX = 25.0;
constexpr double kDistanceDrumsX = 250.0;
constexpr double kDrumsY = 37.0;
constexpr double kLabelY = 27.0;

// Glideslope scale under the pointer's window (20 x 268 at (292,95)).
constexpr double kGlideslopeX = 302.0;
// Half way down the pointer's window: 95 + 268 / 2.
constexpr double kGlideslopeMiddle = 229.0;
constexpr double kGlideslopeDots[] = {-121.0, -61.0, 61.0, 121.0};

constexpr Point kCourseKnob = {57.0, 327.0};  // middle of its 44 x 44 mouse region
constexpr Point kHeadingKnob = {252.0, 327.0};
constexpr double kKnobRadius = 19.5;

// Drum strip: eleven digits 26.3 px apart, the first centred 15 px below the top, so the
// value 10 - d puts digit d in the 30 px window.
constexpr int kStripHeight = 293;
constexpr double kFirstDigitCentre = 15.0;
// Tied to the strip height: the last digit is centred at 15 + 10 * 26.3 = 278, which leaves the
// same 15 px below it as above the first.
constexpr double kDigitPitch = 26.3;
// Entry i is the digit (10 - i) % 10. The 0 stands at both ends, so both 9 and 1 have a 0 beside
// them on the strip.
constexpr const char* kStripDigits[] = {"0", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};

// Twice kCardRadius, so the card's disc just touches the picture's edges.
constexpr int kCardSize = 242;
constexpr int kBarPictureSize = 256;

// Lays one backing plate and cuts three slots into it. The plate is 3 * 20 + 2 * 2 + 4 = 68 px
// wide, so it shows as a 2 px frame and as the 2 px dividers between slots.
void drum_slots(const Canvas& c, double x) {
  c.fill_rect(x - 2, kDrumsY - 2, 3 * kDrumWidth + 2 * (kDrumPitch - kDrumWidth) + 4,
              kDrumHeight + 4, kBezelGrey);
  for (int i = 0; i < 3; ++i) {
    c.fill_rect(x + i * kDrumPitch, kDrumsY, kDrumWidth, kDrumHeight, kSlotGrey);
  }
}

// A round knob lit from above and to the left.
void knob(const Canvas& c, Point centre) {
  constexpr double kBodyAt = 0.8;
  c.fill_disc(centre.x, centre.y, kKnobRadius + 1.5, kBezelGrey);
  // Starts the circle afresh; otherwise cairo would join it by a line to any point left from an
  // earlier path.
  cairo_new_sub_path(c.cr());
  cairo_arc(c.cr(), centre.x, centre.y, kKnobRadius, 0, 2 * kPi);
  c.fill_lit({centre.x - 6, centre.y - 7}, centre, kKnobRadius, kKnobHighlight, kKnobBody, kBodyAt);
  // Leaves no path behind that the next shape could pick up.
  cairo_new_path(c.cr());
}

// Later shapes cover earlier ones, so the order matters: the plate, the ring and hole for the
// card, then the markings. The parts that move are pictures of their own and are not drawn here.
void draw_face(const Canvas& c) {
  c.fill_rounded_rect(0, 0, kFaceWidth, kFaceHeight, kFaceCorner, kFaceGrey);
  c.fill_disc(kCardCentre.x, kCardCentre.y, kHoleRadius + 2.0, kBezelGrey);
  c.fill_disc(kCardCentre.x, kCardCentre.y, kHoleRadius, kSlotGrey);

  // Three drums and two gaps, 64 px, so the labels are centred at x = 57 and x = 282 over their
  // counters.
  const double counter_width = 3 * kDrumWidth + 2 * (kDrumPitch - kDrumWidth);
  c.text("COURSE", 11.0, Weight::kBold, kCourseDrumsX + counter_width / 2, kLabelY, kWhite);
  c.text("DME 1", 11.0, Weight::kBold, kDistanceDrumsX + counter_width / 2, kLabelY, kWhite);
  drum_slots(c, kCourseDrumsX);
  drum_slots(c, kDistanceDrumsX);
  for (double x : {147.0, 159.0}) c.line({x, 22}, {x, 44}, 2.0, kWhite);

  const double card_top = kCardCentre.y - kCardRadius;
  // The fixed index points down at the card: its tip is at y = 99, one pixel above the card's
  // edge. It overlaps the ring, which reaches up to y = 96.5, and so has to be drawn after it.
  c.fill_polygon({{kCardCentre.x, card_top - 1},
                  {kCardCentre.x - 7.5, card_top - 15},
                  {kCardCentre.x + 7.5, card_top - 15}},
                 kWhite);

  // The dots fall at y = 108, 168, 290 and 350, all inside the pointer's window, which spans 95 to
  // 363.
  for (double offset : kGlideslopeDots) {
    c.fill_disc(kGlideslopeX, kGlideslopeMiddle + offset, 4.0, kWhite);
  }
  c.fill_rect(kGlideslopeX - 10, kGlideslopeMiddle - 1, 20, 2, kWhite);

  knob(c, kCourseKnob);
  c.line({kCourseKnob.x, kCourseKnob.y + 12}, {kCourseKnob.x, kCourseKnob.y - 6}, 3.0, kWhite);
  c.fill_polygon({{kCourseKnob.x, kCourseKnob.y - 14},
                  {kCourseKnob.x - 6.5, kCourseKnob.y - 4},
                  {kCourseKnob.x + 6.5, kCourseKnob.y - 4}},
                 kWhite);
  knob(c, kHeadingKnob);
  c.fill_polygon({{kHeadingKnob.x, kHeadingKnob.y - 12},
                  {kHeadingKnob.x - 10, kHeadingKnob.y + 8},
                  {kHeadingKnob.x + 10, kHeadingKnob.y + 8}},
                 kOrange);
}

// Drawn with north up about the picture's own middle (121,121), not the card's place on the face.
void draw_card(const Canvas& c) {
  const Point centre = {kCardSize / 2.0, kCardSize / 2.0};
  c.fill_disc(centre.x, centre.y, kCardRadius, kNearBlack);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const bool ten = degrees % 10 == 0;
    const double outer = kCardRadius - 2.0;
    // Ticks share their outer end at radius 119 and grow inwards, to 106 at the tens and 112 at
    // the fives between them.
    c.line(at_bearing(centre, outer, degrees), at_bearing(centre, outer - (ten ? 13 : 7), degrees),
           ten ? 2.0 : 1.5, kWhite);
  }
  for (int degrees = 0; degrees < 360; degrees += 30) {
    // Headings are shown in tens of degrees, with north as 36: 30 gives "3" and 330 gives "33".
    const std::string numeral = std::to_string(degrees == 0 ? 36 : degrees / 10);
    // Within the turned frame the numeral sits 92 px straight above the centre, so it leans with
    // its bearing and stays inside the tick ends at 106.
    c.turned(centre, degrees,
             [&] { c.text(numeral, 17.0, Weight::kBold, 0.0, -(kCardRadius - 29.0), kWhite); });
  }
}

void draw_drum_strip(const Canvas& c) {
  c.fill_rect(0, 0, kDrumWidth, kStripHeight, kDrumGrey);
  for (int i = 0; i < 11; ++i) {
    c.text(kStripDigits[i], 20.0, Weight::kBold, kDrumWidth / 2,
           kFirstDigitCentre + i * kDigitPitch, kWhite);
  }
}

void draw_distance_shutter(const Canvas& c) {
  constexpr double kStripe = 6.0;
  c.fill_rect(0, 0, 64, 30, kWhite);
  // The stripes slant 30 px over the 30 px height. Starting at -30 puts the first one's top edge
  // at x = 0, so the upper left corner is striped too; what overhangs the picture is cut off.
  for (double x = -30.0; x < 64.0; x += 2 * kStripe) {
    c.fill_polygon({{x, 30}, {x + kStripe, 30}, {x + kStripe + 30, 0}, {x + 30, 0}}, kFlagRed);
  }
  // Outlines the three drum positions at the same pitch as the slots on the face. The inset of
  // 0.75 is half the line width, which keeps the line within the drum's 20 x 30 cell.
  for (int i = 0; i < 3; ++i) {
    c.stroke_rect(i * kDrumPitch + 0.75, 0.75, kDrumWidth - 1.5, kDrumHeight - 1.5, 1.5, kSlotGrey);
  }
}

// Head and tail clear of the deviation bar (rows 55..200 of its picture, about the centre).
void draw_course_arrow(const Canvas& c) {
  // Half of the 137 px width. The picture's middle row is 120, so the bar's 73 px either way
  // covers rows 47 to 193 here; the head ends at 45 and the tail starts at 196.
  constexpr double kMiddle = 68.5;
  c.fill_polygon({{kMiddle, 0}, {kMiddle + 12.5, 30}, {kMiddle - 12.5, 30}}, kWhite);
  c.fill_rect(kMiddle - 2.5, 29, 5, 16, kWhite);
  c.fill_rect(kMiddle - 2.5, 196, 5, 44, kWhite);
  c.fill_rect(0, 114, 137, 12, kSlotGrey);
  for (double offset : {-60.0, -30.0, 0.0, 30.0, 60.0})
    c.fill_disc(kMiddle + offset, 120, 3.5, kWhite);
}

void draw_heading_bug(const Canvas& c) {
  // An outline with a hollow middle. The corners stand in from the 29 x 26 edges to leave room for
  // the 3 px line.
  c.stroke_polygon({{14.5, 2.5}, {26.5, 24.0}, {2.5, 24.0}}, 3.0, kOrange);
}

// Edges lie on whole pixels, as a 1-bit picture has no shades for partly covered ones. The 146
// rows are centred on row 128, the middle of the 256 px picture.
void draw_deviation_bar(const Canvas& c) { c.fill_rect(125, 55, 5, 146, kWhite); }

void draw_to_from_pointer(const Canvas& c) {
  // The darker diamond is covered by a smaller one and remains as a rim. Both are symmetrical top
  // to bottom, so the shape itself shows no direction.
  c.fill_polygon({{11.5, 0}, {23, 26.5}, {11.5, 53}, {0, 26.5}}, kMidGrey);
  c.fill_polygon({{11.5, 4}, {20, 26.5}, {11.5, 49}, {3, 26.5}}, kPaleGrey);
}

void draw_glideslope_pointer(const Canvas& c) {
  // Points left, with its tip at half the 25 px height.
  c.fill_polygon({{0, 12.5}, {20, 0}, {20, 25}}, kLightGrey);
}

// Takes its size from the canvas, so flags of different shapes share it. It covers the whole
// picture and must come before the lettering.
void red_flag(const Canvas& c) {
  c.fill_rect(0, 0, c.width(), c.height(), kFlagRed);
  c.stroke_rect(1, 1, c.width() - 2, c.height() - 2, 2.0, kFlagEdgeRed);
}

void draw_gs_flag(const Canvas& c) {
  red_flag(c);
  // The letters are centred across the 27 px width and stand 12 px above and below the middle row,
  // 38.
  c.text("G", 17.0, Weight::kBold, 13.5, 26.0, kWhite);
  c.text("S", 17.0, Weight::kBold, 13.5, 50.0, kWhite);
}

void draw_nav_flag(const Canvas& c) {
  red_flag(c);
  c.text("NAV", 26.0, Weight::kBold, 45.0, 23.5, kWhite);
}

// A four-engined airliner from above, nose up, as a list of overlapping parts.
void trace_polygon(cairo_t* cr, std::initializer_list<Point> corners) {
  cairo_new_sub_path(cr);
  // After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a move
  // and no separate start is needed.
  for (const Point& p : corners) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

// Symmetrical about x = 51, the middle of the 102 px picture. Nose and tail stop at 3 and 104
// because the 3.6 px outline adds 1.8 px beyond the path.
void trace_fuselage(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 51, 3);
  cairo_curve_to(cr, 55, 6, 56, 14, 56, 22);
  cairo_line_to(cr, 55, 96);
  cairo_line_to(cr, 51, 104);
  cairo_line_to(cr, 47, 96);
  cairo_line_to(cr, 46, 22);
  cairo_curve_to(cr, 46, 14, 47, 6, 51, 3);
  cairo_close_path(cr);
}

void trace_nacelle(cairo_t* cr, double x, double front) {
  constexpr double kRadius = 2.8;
  constexpr double kLength = 15.0;
  cairo_new_sub_path(cr);
  // With y pointing down, the arc from pi to 2 pi is the upper half circle, which rounds the front
  // end; the two lines then square off the rear.
  cairo_arc(cr, x, front + kRadius, kRadius, kPi, 2 * kPi);
  cairo_line_to(cr, x + kRadius, front + kLength);
  cairo_line_to(cr, x - kRadius, front + kLength);
  cairo_close_path(cr);
}

// Returns closures that only add a path, so the caller can trace the same shapes once to stroke
// and again to fill. They capture by value because they outlive the loop variables they use.
std::vector<std::function<void(cairo_t*)>> aircraft_parts() {
  constexpr double kWidth = 102.0;
  constexpr double kWingRootX = 47.0, kWingRootFront = 38.0;
  constexpr double kWingTipX = 4.0, kWingTipFront = 62.0;
  std::vector<std::function<void(cairo_t*)>> parts{trace_fuselage};
  for (double side : {-1.0, 1.0}) {
    // Parts are given for the left side and mirrored for the right: 47 becomes 55 and 4 becomes
    // 98.
    auto x = [side](double left_x) { return side < 0 ? left_x : kWidth - left_x; };
    parts.push_back([=](cairo_t* cr) {
      trace_polygon(cr, {{x(kWingRootX), kWingRootFront},
                         {x(kWingTipX), kWingTipFront},
                         {x(kWingTipX), 67},
                         {x(kWingRootX), 56}});
    });
    parts.push_back([=](cairo_t* cr) {
      trace_polygon(cr, {{x(47), 88}, {x(31), 99}, {x(31), 103}, {x(47), 98}});
    });
    for (double engine_x : {31.0, 15.5}) {
      // Follows the swept wing by interpolating between root and tip: at 31 the edge is at 38 + 16
      // * 24 / 43, about 46.9. The nacelle starts 9 px ahead of it and, being 15 px long, ends 6
      // px behind.
      const double leading_edge = kWingRootFront + (kWingRootX - engine_x) *
                                                       (kWingTipFront - kWingRootFront) /
                                                       (kWingRootX - kWingTipX);
      parts.push_back([=](cairo_t* cr) { trace_nacelle(cr, x(engine_x), leading_edge - 9); });
    }
  }
  return parts;
}

// Every part is stroked, then every part's inside cleared: what stays is the outline of the
// whole aircraft.
void draw_aircraft(const Canvas& c) {
  cairo_t* cr = c.cr();
  const auto parts = aircraft_parts();
  c.use(kWhite);
  cairo_set_line_width(cr, 3.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // All strokes must be finished before any clearing, or a later part's outline would remain
  // inside an earlier one. Clearing removes the inner half of the 3.6 px line and leaves about 1.8
  // px.
  for (const auto& part : parts) {
    part(cr);
    cairo_stroke(cr);
  }
  // Stroking used up each path, so the parts are traced again. The save and restore keep the
  // clearing operator from affecting later drawing.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (const auto& part : parts) {
    part(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void whole_window(const Canvas& c) { c.fill_rect(0, 0, c.width(), c.height(), kWindowInside); }

void disc_window(const Canvas& c) {
  // The radius comes from the width alone, so the canvas has to be square to hold the full disc.
  c.fill_disc_pixels(c.width() / 2.0, c.height() / 2.0, c.width() / 2.0, kWindowInside);
}

}  // namespace

// Registers each drawing once for its day and red ids, with the size and then the day and red
// colour depths. The drawing functions use fixed coordinates, so a size changed here must be
// changed there too.
void add_hsi_pictures(Catalogue& catalogue) {
  catalogue.day_and_night(kFace, red(kFace), kFaceWidth, kFaceHeight, kDayBits, kRedBigBits,
                          draw_face);
  catalogue.day_and_night(kCompassCard, red(kCompassCard), kCardSize, kCardSize, kDayBits,
                          kRedBigBits, draw_card);
  catalogue.day_and_night(kDrumStrip, red(kDrumStrip), 20, kStripHeight, kDayBits, kRedBigBits,
                          draw_drum_strip);
  catalogue.day_and_night(kDistanceShutter, red(kDistanceShutter), 64, 30, kDayBits, kDayBits,
                          draw_distance_shutter);
  catalogue.day_and_night(kCourseArrow, red(kCourseArrow), 137, 240, kDayBits, kDayBits,
                          draw_course_arrow);
  catalogue.day_and_night(kHeadingBug, red(kHeadingBug), 29, 26, kDayBits, kDayBits,
                          draw_heading_bug);
  catalogue.day_and_night(kDeviationBar, red(kDeviationBar), kBarPictureSize, kBarPictureSize,
                          kBarBits, kBarBits, draw_deviation_bar);
  catalogue.day_and_night(kToFromPointer, red(kToFromPointer), 23, 53, kDayBits, kDayBits,
                          draw_to_from_pointer);
  catalogue.day_and_night(kGlideslopePointer, red(kGlideslopePointer), 20, 25, kDayBits, kDayBits,
                          draw_glideslope_pointer);
  catalogue.day_and_night(kGsFlag, red(kGsFlag), 27, 76, kDayBits, kDayBits, draw_gs_flag);
  catalogue.day_and_night(kAircraft, red(kAircraft), 102, 107, kDayBits, kDayBits, draw_aircraft);
  catalogue.day_and_night(kNavFlag, red(kNavFlag), 90, 47, kDayBits, kDayBits, draw_nav_flag);

  // A window picture takes the id after the picture it belongs to, so id + 1 must stay free for
  // both the day and the red version.
  for (uint32_t strip : {kDrumStrip, red(kDrumStrip)})
    catalogue.window(strip + 1, 20, 30, whole_window);
  // The window has the card's 242 px size, not the bar picture's 256, so its disc matches the
  // card's circle.
  for (uint32_t bar : {kDeviationBar, red(kDeviationBar)})
    catalogue.window(bar + 1, kCardSize, kCardSize, disc_window);
  // As wide as the pointer but 268 px high: it covers the pointer's whole travel, not its 25 px
  // shape.
  for (uint32_t pointer : {kGlideslopePointer, red(kGlideslopePointer)})
    catalogue.window(pointer + 1, 20, 268, whole_window);
}
