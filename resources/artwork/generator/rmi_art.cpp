// The radio magnetic indicator's pictures: the card and its pointers turn about gauge point
// (119,100); the knobs stand in the bottom corners of the 236 x 212 gauge.
//
// A part drawn in another colour, place or shape changes its rows, by picture id (the 0x6000
// series), in resources/artwork/tests/picture_content_test.cpp: the colour table `kSamples` of
// `Pictures.ShowTheirPartsInTheirColours`, `kOpaqueRegions` and `kClear`, and
// `Pointers.RmiPointersPointRightAlongTheirPivotRow` and
// `Pointers.KnobsFaceTheWayOfTheirSelectorPosition`; then `make reference-frames` redraws the panel
// frames that show it.
#include <algorithm>
#include <cmath>
#include <string>

#include "picture.h"
#include "resources/rmi_pictures.h"

namespace {

using namespace rmi_pic;

constexpr int kCardBits = 4;  // the day card and the background are stored in 16 colours
constexpr int kPartBits = 8;

constexpr int kGaugeWidth = 236;
constexpr int kGaugeHeight = 212;
constexpr int kCardSize = 200;
constexpr double kCardRadius = 100.0;
constexpr Point kCardInGauge = {19.0, 0.0};  // card pivot (100,100) at gauge point (119,100)

constexpr int kPointerWidth = 200;
constexpr int kPointerHeight = 32;
constexpr double kPointerAxis = 16.5;  // middle of picture row 16, the pivot's row
constexpr double kArrowTip = 199.0;
constexpr double kTail = 5.0;

constexpr int kKnobSize = 60;
constexpr Point kKnobCentre = {30.0, 30.0};
constexpr double kKnobRadius = 20.0;
constexpr double kKnobPoint = 27.5;  // from the centre to the drop's point

// Bearings the knobs face: towards the gauge's centre, or up.
constexpr double kFacingRight = 90.0;
constexpr double kFacingLeft = 270.0;
constexpr double kFacingUp = 0.0;

void draw_card(const Canvas& c) {
  const Point centre = {kCardRadius, kCardRadius};
  c.fill_disc(centre.x, centre.y, kCardRadius, kNearBlack);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const bool thirty = degrees % 30 == 0;
    const bool ten = degrees % 10 == 0;
    const double length = thirty ? 13.0 : ten ? 9.0 : 5.5;
    const double width = thirty ? 2.2 : ten ? 1.7 : 1.3;
    const double outer = kCardRadius - 2.0;
    c.line(at_bearing(centre, outer, degrees), at_bearing(centre, outer - length, degrees), width,
           kWhite);
  }
  for (int degrees = 0; degrees < 360; degrees += 30) {
    const std::string numeral = std::to_string(degrees == 0 ? 36 : degrees / 10);
    c.turned(centre, degrees,
             [&] { c.text(numeral, 15.0, Weight::kBold, 0.0, -(kCardRadius - 27.0), kWhite); });
  }
}

void draw_background(const Canvas& c) {
  cairo_save(c.cr());
  cairo_translate(c.cr(), kCardInGauge.x, kCardInGauge.y);
  draw_card(c);
  cairo_restore(c.cr());
}

void open_arrowhead(const Canvas& c, double back, double spread, double width) {
  cairo_t* cr = c.cr();
  c.use(kWhite);
  cairo_move_to(cr, kArrowTip - back, kPointerAxis - spread);
  cairo_line_to(cr, kArrowTip, kPointerAxis);
  cairo_line_to(cr, kArrowTip - back, kPointerAxis + spread);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 10.0);
  cairo_stroke(cr);
}

// Pointer 1: a dashed single line.
void draw_pointer_1(const Canvas& c) {
  cairo_t* cr = c.cr();
  constexpr double kDashes[] = {12.0, 6.0};
  c.use(kWhite);
  cairo_set_dash(cr, kDashes, 2, 0.0);
  cairo_move_to(cr, kTail, kPointerAxis);
  cairo_line_to(cr, kArrowTip - 4, kPointerAxis);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0.0);
  open_arrowhead(c, 18.0, 10.0, 3.0);
}

// Pointer 2: a double line.
void draw_pointer_2(const Canvas& c) {
  constexpr double kGap = 4.5;
  for (double side : {-1.0, 1.0}) {
    c.line({kTail, kPointerAxis + side * kGap}, {kArrowTip - 11.0, kPointerAxis + side * kGap}, 2.2,
           kWhite);
  }
  c.line({kTail, kPointerAxis - kGap}, {kTail, kPointerAxis + kGap}, 2.2, kWhite);
  open_arrowhead(c, 20.0, 12.0, 2.6);
}

struct KnobShading {
  Rgb8 body;
  Rgb8 highlight;
  Rgb8 rim;
};
constexpr KnobShading kPlainKnob = {kKnobBody, kKnobHighlight, kKnobRim};
constexpr KnobShading kBrightKnob = {{66, 68, 74}, {132, 135, 142}, {124, 127, 134}};
constexpr double kKnobBodyAt = 0.75;  // where the highlight has faded into the body

void drop_path(cairo_t* cr) {
  const double tangent = std::acos(kKnobRadius / kKnobPoint);
  cairo_move_to(cr, 0, -kKnobPoint);
  cairo_arc(cr, 0, 0, kKnobRadius, -kPi / 2 + tangent, 3 * kPi / 2 - tangent);
  cairo_close_path(cr);
}

// The pointer symbol on the knob, pointing up in the knob's own frame.
void knob_symbol(const Canvas& c, bool double_line) {
  cairo_t* cr = c.cr();
  c.use(kWhite);
  if (double_line) {
    for (double side : {-1.0, 1.0}) c.line({side * 2.8, 13}, {side * 2.8, -10}, 1.8, kWhite);
  } else {
    constexpr double kDashes[] = {5.0, 3.0};
    cairo_set_dash(cr, kDashes, 2, 0.0);
    c.line({0, 13}, {0, -12}, 2.2, kWhite);
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
  c.use(kWhite);
  cairo_move_to(cr, -6.5, -11);
  cairo_line_to(cr, 0, -19);
  cairo_line_to(cr, 6.5, -11);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

// The knob turns with its setting; its light stays where it is, above and to the left.
void draw_knob(const Canvas& c, double facing, bool double_line, const KnobShading& shading) {
  cairo_t* cr = c.cr();
  c.turned(kKnobCentre, facing, [&] { drop_path(cr); });
  c.fill_lit({kKnobCentre.x - 7, kKnobCentre.y - 8}, kKnobCentre, kKnobPoint, shading.highlight,
             shading.body, kKnobBodyAt);
  c.use(shading.rim);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  c.turned(kKnobCentre, facing, [&] { knob_symbol(c, double_line); });
}

Drawing knob(double facing, bool double_line, const KnobShading& shading) {
  return [=](const Canvas& c) { draw_knob(c, facing, double_line, shading); };
}

}  // namespace

void add_rmi_pictures(Catalogue& catalogue) {
  catalogue.day(kBackground, kGaugeWidth, kGaugeHeight, kCardBits, draw_background);
  catalogue.day_and_night(kCard, kRedCard, kCardSize, kCardSize, kCardBits, kPartBits, draw_card);
  catalogue.day_and_night(kPointer1, kRedPointer1, kPointerWidth, kPointerHeight, kPartBits,
                          kPartBits, draw_pointer_1);
  catalogue.day_and_night(kPointer2, kRedPointer2, kPointerWidth, kPointerHeight, kPartBits,
                          kPartBits, draw_pointer_2);
  struct Knob {
    uint32_t id;
    double facing_centre;
    bool double_line;
    const KnobShading& shading;
  };
  const Knob knobs[] = {
      {kLeftKnob, kFacingRight, false, kPlainKnob},
      {kRightKnob, kFacingLeft, true, kPlainKnob},
      {kBrightLeftKnob, kFacingRight, false, kBrightKnob},
      {kBrightRightKnob, kFacingLeft, true, kBrightKnob},
  };
  for (const Knob& k : knobs) {
    catalogue.day(k.id, kKnobSize, kKnobSize, kPartBits,
                  knob(k.facing_centre, k.double_line, k.shading));
    catalogue.day(k.id + 1, kKnobSize, kKnobSize, kPartBits,
                  knob(kFacingUp, k.double_line, k.shading));
  }
}
