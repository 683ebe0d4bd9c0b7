// The card, the course and to/from pointers, the heading bug and the deviation bar: all
// computed from the held values, so they stand still while there is no power. Their own
// element variables are filled by the host but not read.
#include "hsi.h"

#include "module/angles.h"
#include "module/switches.h"
#include "module/host_entry_definition.h"

namespace {

// Where the to/from diamond lies relative to the course line.
constexpr double kToFromAcross = 90.0;   // no signal or no power
constexpr double kToFromBehind = 180.0;  // from

double course_relative_to_heading() {
  return hsi_held_values.held_course - hsi_held_values.held_heading;
}

}  // namespace

// The card turns by 360 minus the heading, bringing the heading under the lubber triangle.
double body::hsi_card_angle(ElementHeader*) {
  return kFullTurnDegrees - wrap_once_360(hsi_held_values.held_heading);
}

double body::hsi_course_angle(ElementHeader*) {
  return wrap_once_360(course_relative_to_heading());
}

double body::hsi_heading_bug_angle(ElementHeader*) {
  return wrap_once_360(hsi_held_values.held_heading_bug - hsi_held_values.held_heading);
}

// Token 853: positive to (ahead of the centre), negative from (behind), 0.0 none (across);
// NaN, neither 0.0 nor below it, counts as to.
double body::hsi_to_from_angle(ElementHeader*) {
  double angle = course_relative_to_heading();
  const double to_from = refreshed_value(module_tokens.to_from);
  const bool power = link_and_read_power();
  if (to_from == 0.0 || !power) {
    angle += kToFromAcross;
  } else if (to_from < 0.0) {
    angle += kToFromBehind;
  }
  return wrap_once_360(angle);
}

double body::hsi_deviation_offset(ElementHeader*) { return hsi_held_values.held_deviation; }

// The host entries of the bodies above.
template struct HostEntry<body::hsi_card_angle>;
template struct HostEntry<body::hsi_course_angle>;
template struct HostEntry<body::hsi_heading_bug_angle>;
template struct HostEntry<body::hsi_to_from_angle>;
template struct HostEntry<body::hsi_deviation_offset>;
