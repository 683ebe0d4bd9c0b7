// The course knob (left) and heading knob (right). A click changes nothing in the module: it
// steps the simulator's current value, wraps it once, and sends it back as whole degrees;
// the new value returns through the simulator variables. Power plays no part.
#include "hsi.h"

#include "module/angles.h"
#include "module/convert.h"
#include "module/host.h"
#include "module/variables.h"
#include "module/host_entry_definition.h"

namespace {

constexpr double kFineStep = 1.0;
constexpr double kCoarseStep = 10.0;

// Down adds a turn below 0, up takes one off at 360 or more; a single step either way.
double turned_down(double degrees, double step) {
  const double turned = degrees - step;
  return turned < 0.0 ? turned + kFullTurnDegrees : turned;
}

double turned_up(double degrees, double step) {
  const double turned = degrees + step;
  return turned >= kFullTurnDegrees ? turned - kFullTurnDegrees : turned;
}

// The click's result: the new value, truncated to whole degrees, goes to the simulator. A
// value with no 64-bit integer (NaN, an infinity, 2^63 or more) is sent as 0.
int32_t send_turned(uint32_t event, double turned) {
  host_send_event(event, truncate_to_i32(turned));
  return 0;
}

double course() { return refreshed_value(module_tokens.course); }
double heading_bug() { return refreshed_value(module_tokens.heading_bug); }

}  // namespace

int32_t body::hsi_course_down_10(uint32_t, uint32_t) {
  return send_turned(kHsiCourseEvent, turned_down(course(), kCoarseStep));
}
int32_t body::hsi_course_up_10(uint32_t, uint32_t) {
  return send_turned(kHsiCourseEvent, turned_up(course(), kCoarseStep));
}
int32_t body::hsi_course_down_1(uint32_t, uint32_t) {
  return send_turned(kHsiCourseEvent, turned_down(course(), kFineStep));
}
int32_t body::hsi_course_up_1(uint32_t, uint32_t) {
  return send_turned(kHsiCourseEvent, turned_up(course(), kFineStep));
}
int32_t body::hsi_heading_bug_down_10(uint32_t, uint32_t) {
  return send_turned(kHsiHeadingBugEvent, turned_down(heading_bug(), kCoarseStep));
}
int32_t body::hsi_heading_bug_up_10(uint32_t, uint32_t) {
  return send_turned(kHsiHeadingBugEvent, turned_up(heading_bug(), kCoarseStep));
}
int32_t body::hsi_heading_bug_down_1(uint32_t, uint32_t) {
  return send_turned(kHsiHeadingBugEvent, turned_down(heading_bug(), kFineStep));
}
int32_t body::hsi_heading_bug_up_1(uint32_t, uint32_t) {
  return send_turned(kHsiHeadingBugEvent, turned_up(heading_bug(), kFineStep));
}

// The host entries of the bodies above.
template struct HostEntry<body::hsi_course_down_10>;
template struct HostEntry<body::hsi_course_up_10>;
template struct HostEntry<body::hsi_course_down_1>;
template struct HostEntry<body::hsi_course_up_1>;
template struct HostEntry<body::hsi_heading_bug_down_10>;
template struct HostEntry<body::hsi_heading_bug_up_10>;
template struct HostEntry<body::hsi_heading_bug_down_1>;
template struct HostEntry<body::hsi_heading_bug_up_1>;
