// The turn needle's value: held at zero without power, limited to the table's full deflection.
#include "coord.h"
#include "module/switches.h"
#include "module/host_entry_definition.h"

double body::coord_turn_value(ElementHeader* element) {
  // "Electricity" is read, not linked: the other gauges link it on every update.
  if (!has_power()) return 0.0;
  const double turn = element_record<NeedleElement>(element)->variable.value;
  if (turn > kCoordTurnLimit) return kCoordTurnLimit;
  if (turn >= -kCoordTurnLimit) return turn;
  return -kCoordTurnLimit;  // also where NaN goes: it fails both comparisons
}

// The host entries of the bodies above.
template struct HostEntry<body::coord_turn_value>;
