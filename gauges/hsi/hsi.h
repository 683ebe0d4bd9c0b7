// Horizontal situation indicators "hsi1" and "hsi2": compass card, course arrow with a
// deviation bar, to/from pointer, heading bug, course and distance drum counters, glideslope
// pointer, warning flags and two knobs, each element in three lighting variants.
#pragma once

#include <iterator>

#include "module/gauge_header.h"
#include "module/lighting_variant.h"
#include "module/tree.h"

// What the module holds for both gauges. Service code 6 copies the four held_ values from the
// simulator only while there is power, so without it the card and pointers stay where they were.
struct HsiHeldValues {
  int32_t glideslope_position;  // the glideslope pointer as last shown
  double held_heading;          // token 84
  double held_course;           // token 45
  double held_deviation;        // token 40 times kHsiDeviationScale
  double held_heading_bug;      // token 107
};

extern HsiHeldValues hsi_held_values;

// Copies heading, course, deviation and bug from their module-level records, which the
// caller has refreshed in the same call.
void hsi_hold_powered_values();

// The records both gauges share.
constexpr int kHsiMouseRows = 23;
extern const FailureRecord hsi_failures[2];
extern const MouseRect hsi_mouse_table[kHsiMouseRows];

// Update callbacks (element record in, the value the element shows out).
namespace body {
double hsi_card_angle(ElementHeader* card);
double hsi_course_angle(ElementHeader* course_pointer_or_bar);
double hsi_heading_bug_angle(ElementHeader* heading_bug);
double hsi_to_from_angle(ElementHeader* to_from_pointer);
double hsi_deviation_offset(ElementHeader* deviation_bar);
double hsi_glideslope_position(ElementHeader* glideslope_pointer);
double hsi_drum_ones(ElementHeader* drum);
double hsi_drum_tens(ElementHeader* drum);
double hsi_drum_hundreds(ElementHeader* drum);
}  // namespace body
inline constexpr auto hsi_card_angle = host_entry<body::hsi_card_angle>;
inline constexpr auto hsi_course_angle = host_entry<body::hsi_course_angle>;
inline constexpr auto hsi_heading_bug_angle = host_entry<body::hsi_heading_bug_angle>;
inline constexpr auto hsi_to_from_angle = host_entry<body::hsi_to_from_angle>;
inline constexpr auto hsi_deviation_offset = host_entry<body::hsi_deviation_offset>;
inline constexpr auto hsi_glideslope_position = host_entry<body::hsi_glideslope_position>;
inline constexpr auto hsi_drum_ones = host_entry<body::hsi_drum_ones>;
inline constexpr auto hsi_drum_tens = host_entry<body::hsi_drum_tens>;
inline constexpr auto hsi_drum_hundreds = host_entry<body::hsi_drum_hundreds>;

namespace body {
void hsi1_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra);
void hsi2_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra);
}  // namespace body
inline constexpr auto hsi1_service = host_entry<body::hsi1_service>;
inline constexpr auto hsi2_service = host_entry<body::hsi2_service>;

// Knob handlers: each sends the stepped course or heading bug to the simulator.
namespace body {
int32_t hsi_course_down_10(uint32_t, uint32_t);
int32_t hsi_course_up_10(uint32_t, uint32_t);
int32_t hsi_course_down_1(uint32_t, uint32_t);
int32_t hsi_course_up_1(uint32_t, uint32_t);
int32_t hsi_heading_bug_down_10(uint32_t, uint32_t);
int32_t hsi_heading_bug_up_10(uint32_t, uint32_t);
int32_t hsi_heading_bug_down_1(uint32_t, uint32_t);
int32_t hsi_heading_bug_up_1(uint32_t, uint32_t);
}  // namespace body
inline constexpr auto hsi_course_down_10 = host_entry<body::hsi_course_down_10>;
inline constexpr auto hsi_course_up_10 = host_entry<body::hsi_course_up_10>;
inline constexpr auto hsi_course_down_1 = host_entry<body::hsi_course_down_1>;
inline constexpr auto hsi_course_up_1 = host_entry<body::hsi_course_up_1>;
inline constexpr auto hsi_heading_bug_down_10 = host_entry<body::hsi_heading_bug_down_10>;
inline constexpr auto hsi_heading_bug_up_10 = host_entry<body::hsi_heading_bug_up_10>;
inline constexpr auto hsi_heading_bug_down_1 = host_entry<body::hsi_heading_bug_down_1>;
inline constexpr auto hsi_heading_bug_up_1 = host_entry<body::hsi_heading_bug_up_1>;

constexpr uint32_t kHsiSizeX = 340;
constexpr double kHsiDeviationScale = 0.53;        // bar pixels per unit of token 40
constexpr uint32_t kHsiCourseEvent = 0x100b4;      // sets the selected course
constexpr uint32_t kHsiHeadingBugEvent = 0x101fa;  // sets the heading bug

// The parts of one lighting copy in tree order: its background, then the card and everything
// below it.
enum HsiPart : int {
  kHsiBackground,
  kHsiCompassCard,
  kHsiToFromPointer,
  kHsiCoursePointer,
  kHsiHeadingBug,
  kHsiDeviationBar,
  kHsiCourseDrumOnes,
  kHsiCourseDrumTens,
  kHsiCourseDrumHundreds,
  kHsiDmeDrumOnes,
  kHsiDmeDrumTens,
  kHsiDmeDrumHundreds,
  kHsiDmeShutter,
  kHsiGlideslopePointer,
  kHsiGlideslopeFlag,
  kHsiNavFlag,
  kHsiAircraftSymbol,
  kHsiParts,
};

// The copies in tree order: the plain one (its background is the root, R and R.0 ...), the red
// one (R.1 ...) and the bright one (R.2 ...).
constexpr LightingVariant kHsiCopies[] = {LightingVariant::kPlain, LightingVariant::kRed,
                                          LightingVariant::kBright};
constexpr int kHsiElementCount = std::size(kHsiCopies) * kHsiParts;
static_assert(kHsiElementCount == 51);

using HsiRow = TreeRow<LightingVariant, HsiPart>;

// What each row of the tree is: every part of each copy in turn.
constexpr std::array<HsiRow, kHsiElementCount> hsi_rows() {
  RowTable<LightingVariant, HsiPart, kHsiElementCount> rows;
  for (LightingVariant copy : kHsiCopies) rows.then_parts(copy, kHsiBackground, kHsiAircraftSymbol);
  return rows.rows();
}

inline constexpr std::array<HsiRow, kHsiElementCount> kHsiRows = hsi_rows();
