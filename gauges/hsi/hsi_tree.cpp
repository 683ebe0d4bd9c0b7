// The HSI's records: one tree table, instantiated once per gauge so each gauge owns its
// elements, plus the failure list and the mouse table both gauges share.
#include "hsi.h"

#include "module/element_builders.h"
#include "module/gauges.h"
#include "module/tokens.h"
#include "module/tree.h"
#include "resources/hsi_pictures.h"

constexpr uint32_t kHsiFailureKey = 0xB;
constexpr uint32_t kHsiFailureAction = 1;
constinit const FailureRecord hsi_failures[2] = {
    {kHsiFailureKey, kHsiFailureAction, 0},
    kFailureListEnd,
};

namespace {

// Help texts of the mouse regions.
constexpr uint32_t kCardHelp = 0xAB36;
constexpr uint32_t kGlideslopeScaleHelp = 0xAB32;
constexpr uint32_t kCourseCounterHelp = 0xAD86;
constexpr uint32_t kDistanceCounterHelp = 0xAB1B;
constexpr uint32_t kCourseKnobHelp = 0xAB73;
constexpr uint32_t kHeadingKnobHelp = 0xAB33;

// Cursors of the knob quarters: left halves turn down, right halves up.
constexpr int32_t kCursorTurnDown = 2;
constexpr int32_t kCursorTurnUp = 1;

}  // namespace

// A knob region is 44 x 44; its four 22 x 22 quarters are placed relative to it.
constinit const MouseRect hsi_mouse_table[kHsiMouseRows] = {
    kMouseOutermostRegion,
    mouse_region(10, 80, 270, 290, kCardHelp),
    kMouseRegionEnd,
    mouse_region(280, 90, 40, 280, kGlideslopeScaleHelp),
    kMouseRegionEnd,
    mouse_region(5, 5, 130, 70, kCourseCounterHelp),
    kMouseRegionEnd,
    mouse_region(200, 5, 130, 70, kDistanceCounterHelp),
    kMouseRegionEnd,
    mouse_region(35, 305, 44, 44, kCourseKnobHelp),
    mouse_action(0, 0, 22, 22, kCursorTurnDown, hsi_course_down_10),
    mouse_action(22, 0, 22, 22, kCursorTurnUp, hsi_course_up_10),
    mouse_action(0, 22, 22, 22, kCursorTurnDown, hsi_course_down_1),
    mouse_action(22, 22, 22, 22, kCursorTurnUp, hsi_course_up_1),
    kMouseRegionEnd,
    mouse_region(230, 305, 44, 44, kHeadingKnobHelp),
    mouse_action(0, 0, 22, 22, kCursorTurnDown, hsi_heading_bug_down_10),
    mouse_action(22, 0, 22, 22, kCursorTurnUp, hsi_heading_bug_up_10),
    mouse_action(0, 22, 22, 22, kCursorTurnDown, hsi_heading_bug_down_1),
    mouse_action(22, 22, 22, 22, kCursorTurnUp, hsi_heading_bug_up_1),
    kMouseRegionEnd,
    kMouseRegionEnd,
    kMouseTableEnd,
};

namespace {

// The card and everything below it, in tree order (paths relative to the copy's background).
struct HsiInstrument {
  NeedleElement card;                       // .0
  NeedleElement to_from;                    // .0.0
  NeedleElement course;                     // .0.0.0
  NeedleElement heading_bug;                // .0.0.0.0
  SpriteElement deviation_bar;              // .0.0.0.0.0
  MovingImageElement course_drum_ones;      // bar.0
  MovingImageElement course_drum_tens;      // bar.1
  MovingImageElement course_drum_hundreds;  // bar.2
  MovingImageElement dme_drum_ones;         // bar.3
  MovingImageElement dme_drum_tens;         // bar.4
  MovingImageElement dme_drum_hundreds;     // bar.5
  IconElement dme_shutter;                  // bar.6
  MovingImageElement glideslope_pointer;    // bar.7
  IconElement glideslope_flag;              // bar.7.0
  IconElement nav_flag;                     // bar.8
  StaticImageElement aircraft_symbol;       // bar.9
  ElementHeader* const card_children[2];
  ElementHeader* const to_from_children[2];
  ElementHeader* const course_children[2];
  ElementHeader* const bug_children[2];
  ElementHeader* const bar_children[11];
  ElementHeader* const glideslope_children[2];
};

// One gauge's tree: the plain copy hangs from the root (the plain background), the red and
// bright copies from backgrounds of their own that are the root's second and third children.
struct HsiTree {
  StaticImageElement background;         // R      plain
  HsiInstrument plain;                   // R.0 ...
  StaticImageElement red_background;     // R.1    red
  HsiInstrument red;                     // R.1.0 ...
  StaticImageElement bright_background;  // R.2    bright
  HsiInstrument bright;                  // R.2.0 ...
  ElementHeader* const root_children[4];
  ElementHeader* const red_children[2];
  ElementHeader* const bright_children[2];

  constexpr ElementHeader* root() { return &background.header; }
};

constexpr LightingCopy kRedCopy = {hsi_pic::red, true};
constexpr LightingCopy kBrightCopy = {same_picture, true};

// image_flags of the plain copy, by the elements that carry them.
constexpr uint32_t kFaceFlags = kFlagBit0;
constexpr uint32_t kNeedleFlags = kFlagBit0 | kFlagBit1 | kFlagBit7;  // and the deviation bar
constexpr uint32_t kDrumFlags = kFlagBit0 | kFlagBit1;                // and the glideslope pointer
constexpr uint32_t kIndicationFlags = kHidden | kDrumFlags;  // shown by the service callback
constexpr uint32_t kAircraftFlags = kFlagBit0 | kFlagBit7;

constexpr Point kCardCentre = {153, 221};  // every needle and the bar turn about it
constexpr Point kCardHub = {121, 121};
constexpr Point kToFromHub = {11, 71};  // 18 px below the diamond's tip
constexpr Point kCourseHub = {68, 120};
constexpr Point kBugHub = {14, 120};         // 94 px below the bug: it rides the card's rim
constexpr Point kBarWindowPlace = {32, 99};  // the 242 x 242 window centred on the card
constexpr Point kCourseOnesPlace = {69, 37};
constexpr Point kCourseTensPlace = {47, 37};
constexpr Point kCourseHundredsPlace = {25, 37};
constexpr Point kDmeOnesPlace = {294, 37};
constexpr Point kDmeTensPlace = {272, 37};
constexpr Point kDmeHundredsPlace = {250, 37};
constexpr Point kShutterPlace = {250, 37};  // covers the three distance drums
constexpr Point kGlideslopeWindowPlace = {292, 95};
constexpr Point kGlideslopeFlagPlace = {285, 193};
constexpr Point kNavFlagPlace = {59, 105};
constexpr Point kAircraftPlace = {102, 160};
constexpr Point kFaceCorner = {0, 0};

constexpr double kReversed = -1.0;  // the bar's scale on its offset and its turn
constexpr double kDrumBottom = 0.0;
constexpr double kDrumTop = 10.0;
constexpr double kGlideslopeLow = -120.0;
constexpr double kGlideslopeHigh = 120.0;
constexpr uint32_t kOneImage = 1;
constexpr uint32_t kNoToken = 0;

constexpr NeedleFields pointer(uint32_t token, UpdateCallback update) {
  return {token, update, nullptr, 0, 0};
}

constexpr TravelAxis drum(uint32_t token, UpdateCallback update) {
  return {token, kDrumBottom, kDrumTop, update};
}

constexpr SpriteAxis kNoShift = {kNoToken, 0.0, nullptr};

constexpr HsiInstrument make_hsi_instrument(HsiInstrument& c, GaugeHeader* g,
                                            const LightingCopy& copy) {
  using namespace hsi_pic;
  const FailureRecord* f = hsi_failures;
  return {
      // element = builder(copy.row(picture, position, pivot, plain image_flags, failures),
      //                   {gauge, children}, values)
      .card = needle(copy.row(kCompassCard, kCardCentre, kCardHub, kNeedleFlags, f),
                     {g, c.card_children}, pointer(token::kHeading, hsi_card_angle)),
      .to_from = needle(copy.row(kToFromPointer, kCardCentre, kToFromHub, kNeedleFlags, f),
                        {g, c.to_from_children}, pointer(token::kCourse, hsi_to_from_angle)),
      .course = needle(copy.row(kCourseArrow, kCardCentre, kCourseHub, kNeedleFlags, f),
                       {g, c.course_children}, pointer(token::kCourse, hsi_course_angle)),
      .heading_bug =
          needle(copy.row(kHeadingBug, kCardCentre, kBugHub, kNeedleFlags, f), {g, c.bug_children},
                 pointer(token::kHeadingBug, hsi_heading_bug_angle)),
      .deviation_bar =
          sprite(copy.row(kDeviationBar, kBarWindowPlace, kCardCentre, kNeedleFlags, f),
                 {g, c.bar_children}, {token::kCourseDeviation, kReversed, hsi_deviation_offset},
                 kNoShift, {token::kCourse, kReversed, hsi_course_angle}),
      .course_drum_ones =
          moving_image(copy.row(kDrumStrip, kCourseOnesPlace, kNoPivot, kDrumFlags, f),
                       {g, nullptr}, kNoTravel, drum(token::kCourse, hsi_drum_ones)),
      .course_drum_tens =
          moving_image(copy.row(kDrumStrip, kCourseTensPlace, kNoPivot, kDrumFlags, f),
                       {g, nullptr}, kNoTravel, drum(token::kCourse, hsi_drum_tens)),
      .course_drum_hundreds =
          moving_image(copy.row(kDrumStrip, kCourseHundredsPlace, kNoPivot, kDrumFlags, f),
                       {g, nullptr}, kNoTravel, drum(token::kCourse, hsi_drum_hundreds)),
      .dme_drum_ones = moving_image(copy.row(kDrumStrip, kDmeOnesPlace, kNoPivot, kDrumFlags, f),
                                    {g, nullptr}, kNoTravel, drum(token::kDistance, hsi_drum_ones)),
      .dme_drum_tens = moving_image(copy.row(kDrumStrip, kDmeTensPlace, kNoPivot, kDrumFlags, f),
                                    {g, nullptr}, kNoTravel, drum(token::kDistance, hsi_drum_tens)),
      .dme_drum_hundreds =
          moving_image(copy.row(kDrumStrip, kDmeHundredsPlace, kNoPivot, kDrumFlags, f),
                       {g, nullptr}, kNoTravel, drum(token::kDistance, hsi_drum_hundreds)),
      .dme_shutter =
          icon(copy.row(kDistanceShutter, kShutterPlace, kNoPivot, kIndicationFlags, nullptr),
               {g, nullptr}, kNoToken, kOneImage, nullptr),
      .glideslope_pointer = moving_image(
          copy.row(kGlideslopePointer, kGlideslopeWindowPlace, kNoPivot, kDrumFlags, f),
          {g, c.glideslope_children}, kNoTravel,
          {token::kGlideslopeDeviation, kGlideslopeLow, kGlideslopeHigh, hsi_glideslope_position}),
      .glideslope_flag =
          icon(copy.row(kGsFlag, kGlideslopeFlagPlace, kNoPivot, kIndicationFlags, nullptr),
               {g, nullptr}, kNoToken, kOneImage, nullptr),
      .nav_flag = icon(copy.row(kNavFlag, kNavFlagPlace, kNoPivot, kIndicationFlags, nullptr),
                       {g, nullptr}, kNoToken, kOneImage, nullptr),
      .aircraft_symbol = static_image(
          copy.row(kAircraft, kAircraftPlace, kNoPivot, kAircraftFlags, nullptr), {g, nullptr}),
      .card_children = {&c.to_from.header, nullptr},
      .to_from_children = {&c.course.header, nullptr},
      .course_children = {&c.heading_bug.header, nullptr},
      .bug_children = {&c.deviation_bar.header, nullptr},
      .bar_children = {&c.course_drum_ones.header, &c.course_drum_tens.header,
                       &c.course_drum_hundreds.header, &c.dme_drum_ones.header,
                       &c.dme_drum_tens.header, &c.dme_drum_hundreds.header, &c.dme_shutter.header,
                       &c.glideslope_pointer.header, &c.nav_flag.header, &c.aircraft_symbol.header,
                       nullptr},
      .glideslope_children = {&c.glideslope_flag.header, nullptr},
  };
}

// The face of a copy: the root for the plain copy, a child of the root for the lit ones.
constexpr StaticImageElement make_hsi_face(GaugeHeader* g, ElementHeader* const* children,
                                           const LightingCopy& copy) {
  return static_image(copy.row(hsi_pic::kFace, kFaceCorner, kNoPivot, kFaceFlags, hsi_failures),
                      {g, children});
}

constexpr HsiTree make_hsi_tree(HsiTree& t, GaugeHeader* g) {
  return {
      .background = make_hsi_face(g, t.root_children, kPlainCopy),
      .plain = make_hsi_instrument(t.plain, g, kPlainCopy),
      .red_background = make_hsi_face(g, t.red_children, kRedCopy),
      .red = make_hsi_instrument(t.red, g, kRedCopy),
      .bright_background = make_hsi_face(g, t.bright_children, kBrightCopy),
      .bright = make_hsi_instrument(t.bright, g, kBrightCopy),
      .root_children = {&t.plain.card.header, &t.red_background.header, &t.bright_background.header,
                        nullptr},
      .red_children = {&t.red.card.header, nullptr},
      .bright_children = {&t.bright.card.header, nullptr},
  };
}

// The records of one copy: its background and its instrument.
struct HsiCopyRecords {
  StaticImageElement& background;
  HsiInstrument& instrument;
};

constexpr HsiCopyRecords copy_records(HsiTree& t, LightingVariant copy) {
  switch (copy) {
    case LightingVariant::kRed: return {t.red_background, t.red};
    case LightingVariant::kBright: return {t.bright_background, t.bright};
    case LightingVariant::kPlain: break;
  }
  return {t.background, t.plain};
}

// The record that a row of hsi.h's table names: each part with its member, so the build
// checks the part's place in the table against the member's in the tree.
constexpr ElementHeader* hsi_element(HsiTree& t, const HsiRow& row) {
  const auto [background, c] = copy_records(t, row.copy);
  switch (row.part) {
    case kHsiBackground: return &background.header;
    case kHsiCompassCard: return &c.card.header;
    case kHsiToFromPointer: return &c.to_from.header;
    case kHsiCoursePointer: return &c.course.header;
    case kHsiHeadingBug: return &c.heading_bug.header;
    case kHsiDeviationBar: return &c.deviation_bar.header;
    case kHsiCourseDrumOnes: return &c.course_drum_ones.header;
    case kHsiCourseDrumTens: return &c.course_drum_tens.header;
    case kHsiCourseDrumHundreds: return &c.course_drum_hundreds.header;
    case kHsiDmeDrumOnes: return &c.dme_drum_ones.header;
    case kHsiDmeDrumTens: return &c.dme_drum_tens.header;
    case kHsiDmeDrumHundreds: return &c.dme_drum_hundreds.header;
    case kHsiDmeShutter: return &c.dme_shutter.header;
    case kHsiGlideslopePointer: return &c.glideslope_pointer.header;
    case kHsiGlideslopeFlag: return &c.glideslope_flag.header;
    case kHsiNavFlag: return &c.nav_flag.header;
    case kHsiAircraftSymbol: return &c.aircraft_symbol.header;
    case kHsiParts: break;
  }
  return nullptr;
}

constinit GaugeTree<HsiTree, kHsiElementCount> hsi1_tree(&hsi1_gauge.header, make_hsi_tree,
                                                         kHsiRows, hsi_element);
constinit GaugeTree<HsiTree, kHsiElementCount> hsi2_tree(&hsi2_gauge.header, make_hsi_tree,
                                                         kHsiRows, hsi_element);

}  // namespace

constinit NamedGaugeHeader hsi1_gauge = gauge_header(
    hsi1_gauge, "hsi1", hsi1_tree.tree_order.data(), kHsiSizeX, hsi_mouse_table, hsi1_service);
constinit NamedGaugeHeader hsi2_gauge = gauge_header(
    hsi2_gauge, "hsi2", hsi2_tree.tree_order.data(), kHsiSizeX, hsi_mouse_table, hsi2_service);
