// The glideslope pointer: it runs toward the glideslope deviation at a limited rate and then
// follows it in whole units; without signal or power it climbs to its parked place above the
// scale. The rate counts calls, and both gauges advance the one position.
#include "hsi.h"
#include "hsi_glideslope_step.h"

#include "module/switches.h"
#include "module/host_entry_definition.h"

double body::hsi_glideslope_position(ElementHeader* element) {
  const double deviation = element_record<MovingImageElement>(element)->variable_y.value;
  const double signal = refreshed_value(module_tokens.glideslope_signal);
  const bool power = link_and_read_power();
  hsi_held_values.glideslope_position =
      hsi_glideslope_step(hsi_held_values.glideslope_position, deviation, signal != 0.0 && power);
  return hsi_held_values.glideslope_position;
}

// The host entries of the bodies above.
template struct HostEntry<body::hsi_glideslope_position>;
