// The course knob (left) and heading knob (right). A click changes nothing in the module: it
// steps the simulator's current value, wraps it once, and sends it back as whole degrees;
// the new value returns through the simulator variables. Power plays no part.
#include "hsi.h"

#include "module/angles.h"
#include "module/convert.h"
#include "module/host.h"
#include "module/variables.h"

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

struct Knob {
  ModuleVar& value;  // module-level record of token 45 or 107
  uint32_t event;
};

Knob course_knob() { return {module_tokens.course, kHsiCourseEvent}; }
Knob heading_knob() { return {module_tokens.heading_bug, kHsiHeadingBugEvent}; }

int32_t turn_down(const Knob& knob, double step) {
  host_send_event(knob.event, truncate_to_i32(turned_down(refreshed_value(knob.value), step)));
  return 0;
}

int32_t turn_up(const Knob& knob, double step) {
  host_send_event(knob.event, truncate_to_i32(turned_up(refreshed_value(knob.value), step)));
  return 0;
}

}  // namespace

int32_t CORVANE_STDCALL hsi_course_down_10(uint32_t, uint32_t) {
  return turn_down(course_knob(), kCoarseStep);
}
int32_t CORVANE_STDCALL hsi_course_up_10(uint32_t, uint32_t) {
  return turn_up(course_knob(), kCoarseStep);
}
int32_t CORVANE_STDCALL hsi_course_down_1(uint32_t, uint32_t) {
  return turn_down(course_knob(), kFineStep);
}
int32_t CORVANE_STDCALL hsi_course_up_1(uint32_t, uint32_t) {
  return turn_up(course_knob(), kFineStep);
}
int32_t CORVANE_STDCALL hsi_heading_bug_down_10(uint32_t, uint32_t) {
  return turn_down(heading_knob(), kCoarseStep);
}
int32_t CORVANE_STDCALL hsi_heading_bug_up_10(uint32_t, uint32_t) {
  return turn_up(heading_knob(), kCoarseStep);
}
int32_t CORVANE_STDCALL hsi_heading_bug_down_1(uint32_t, uint32_t) {
  return turn_down(heading_knob(), kFineStep);
}
int32_t CORVANE_STDCALL hsi_heading_bug_up_1(uint32_t, uint32_t) {
  return turn_up(heading_knob(), kFineStep);
}
