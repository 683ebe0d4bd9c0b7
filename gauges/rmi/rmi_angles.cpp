// The displayed angles of the card and the pointers, their powered step, and the update
// callbacks that hand them, and the selector states, to the host.
#include "module/angles.h"
#include "module/host.h"
#include "rmi.h"
#include "module/host_entry_definition.h"

constinit double rmi_card_angle = 0.0;
constinit double rmi_pointer_1_angle = 0.0;
constinit double rmi_pointer_2_angle = 0.0;

constinit int32_t rmi_selector_1 = 0;
constinit int32_t rmi_selector_2 = 1;

namespace {

constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;
constexpr int32_t kOwnSource = 1;  // the selector value that shows a pointer's own bearing

// One step of at most kRmiMaxStep towards the target, the shorter way round; exactly half a
// turn either way keeps its sign. A NaN or infinite target still moves a finite angle by a
// full step (NaN fails every test and steps down), so the angle never leaves the numbers.
double step_towards(double angle, double target) {
  double difference = target - angle;
  if (difference < -kHalfTurn) difference += kFullTurn;
  if (difference > kHalfTurn) difference -= kFullTurn;
  const double magnitude = difference < 0.0 ? -difference : difference;
  if (magnitude < kRmiMaxStep) return angle + difference;
  return difference >= 0.0 ? angle + kRmiMaxStep : angle - kRmiMaxStep;
}

// A pointer is drawn pointing right; its bearing counts clockwise from the top.
double pointer_target(int32_t selector, const ModuleVar& own_source) {
  const ModuleVar& source = selector == kOwnSource ? own_source : rmi_tokens.bearing_common;
  return source.value - kRmiPointerOffset;
}

}  // namespace

void rmi_step_angles() {
  // The card turns against the heading, so the heading stands at the top.
  rmi_card_angle = step_towards(rmi_card_angle, kFullTurn - rmi_tokens.heading.value);
  rmi_pointer_1_angle =
      step_towards(rmi_pointer_1_angle, pointer_target(rmi_selector_1, rmi_tokens.bearing_1));
  rmi_pointer_2_angle =
      step_towards(rmi_pointer_2_angle, pointer_target(rmi_selector_2, rmi_tokens.bearing_2));
  rmi_card_angle = wrap_once_360(rmi_card_angle);
  rmi_pointer_1_angle = wrap_once_360(rmi_pointer_1_angle);
  rmi_pointer_2_angle = wrap_once_360(rmi_pointer_2_angle);
}

double body::rmi_card_value(ElementHeader*) { return rmi_card_angle; }
double body::rmi_pointer_1_value(ElementHeader*) { return rmi_pointer_1_angle; }
double body::rmi_pointer_2_value(ElementHeader*) { return rmi_pointer_2_angle; }
double body::rmi_selector_1_value(ElementHeader*) { return rmi_selector_1; }
double body::rmi_selector_2_value(ElementHeader*) { return rmi_selector_2; }

// The host entries of the bodies above.
template struct HostEntry<body::rmi_card_value>;
template struct HostEntry<body::rmi_pointer_1_value>;
template struct HostEntry<body::rmi_pointer_2_value>;
template struct HostEntry<body::rmi_selector_1_value>;
template struct HostEntry<body::rmi_selector_2_value>;
