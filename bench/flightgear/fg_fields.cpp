/*
 * Holds the table that ties each packet field to its name, its FlightGear property and whether it
 * is a flag. The rows carry no field number: a row's position is its FgField value, so the table
 * and the enum must keep the same order. Both functions hand out references into this one table.
 */
#include "fg_fields.h"

namespace flightgear {

const std::array<FgFieldInfo, kFgFieldCount>& fg_fields() {
  // Built on the first call and kept until the program ends, so references to it stay valid. The
  // array's size comes from FgField::kCount: a row too many does not compile, but a row too few
  // does, and leaves the last entry with null strings.
  static const std::array<FgFieldInfo, kFgFieldCount> fields = {{
      {"sim_time", "/sim/time/elapsed-sec", false},
      {"heading", "/orientation/heading-magnetic-deg", false},
      {"pitch", "/orientation/pitch-deg", false},
      {"roll", "/orientation/roll-deg", false},
      {"turn_rate", "/instrumentation/turn-indicator/indicated-turn-rate", false},
      {"slip", "/instrumentation/slip-skid-ball/indicated-slip-skid", false},
      {"airspeed", "/instrumentation/airspeed-indicator/indicated-speed-kt", false},
      {"target_speed", "/autopilot/settings/target-speed-kt", false},
      {"nav1_in_range", "/instrumentation/nav[0]/in-range", true},
      {"nav1_deflection", "/instrumentation/nav[0]/heading-needle-deflection-norm", false},
      {"nav1_gs_in_range", "/instrumentation/nav[0]/gs-in-range", true},
      {"nav1_gs_deflection", "/instrumentation/nav[0]/gs-needle-deflection-norm", false},
      {"nav1_course", "/instrumentation/nav[0]/radials/selected-deg", false},
      {"nav1_to", "/instrumentation/nav[0]/to-flag", true},
      {"nav1_from", "/instrumentation/nav[0]/from-flag", true},
      {"nav1_bearing", "/instrumentation/nav[0]/radials/reciprocal-radial-deg", false},
      {"nav2_in_range", "/instrumentation/nav[1]/in-range", true},
      {"nav2_bearing", "/instrumentation/nav[1]/radials/reciprocal-radial-deg", false},
      {"dme_in_range", "/instrumentation/dme/in-range", true},
      {"dme_distance", "/instrumentation/dme/indicated-distance-nm", false},
      {"adf_in_range", "/instrumentation/adf/in-range", true},
      {"adf_bearing", "/instrumentation/adf/indicated-bearing-deg", false},
      {"heading_bug", "/autopilot/settings/heading-bug-deg", false},
      {"bus_volts", "/systems/electrical/volts", false},
      {"panel_lights", "/controls/lighting/panel-norm", false},
      {"instrument_lights", "/controls/lighting/instruments-norm", false},
      {"ap_roll", "/autopilot/KAP140/locks/roll-axis", true},
      {"ap_turn_rate", "/autopilot/KAP140/settings/target-turn-rate", false},
      {"sun_angle", "/sim/time/sun-angle-rad", false},
  }};
  return fields;
}

// Indexes without a range check, so kCount must not be passed. kPitch, for example, has the value
// 2 and gets the third row, "pitch".
const FgFieldInfo& fg_field(FgField field) { return fg_fields()[static_cast<size_t>(field)]; }

}  // namespace flightgear
