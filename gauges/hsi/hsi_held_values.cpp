// The values the HSI holds for both gauges, and how service code 6 feeds them while powered.
#include "hsi.h"

#include "module/variables.h"

constinit HsiHeldValues hsi_held_values = {};

void hsi_hold_powered_values() {
  hsi_held_values.held_heading = module_tokens.heading.value;
  hsi_held_values.held_course = module_tokens.course.value;
  hsi_held_values.held_deviation = module_tokens.course_deviation.value * kHsiDeviationScale;
  hsi_held_values.held_heading_bug = module_tokens.heading_bug.value;
}
