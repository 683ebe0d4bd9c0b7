// The mapping from FlightGear's packet to what the module reads: one row per token or
// cockpit variable, naming the FlightGear fields it comes from and the conversion, in one
// table (docs/flightgear.md shows the same rows). Tokens the table does not feed keep the
// values the bench starts with.
#pragma once

#include <string>
#include <vector>

#include "bench/host/panel_light.h"
#include "bench/scenario/sim_keys.h"
#include "fg_packet.h"

namespace host {
class SimState;
}  // namespace host

namespace flightgear {

struct MappingRow {
  scenario::SimKey target;  // a token, or a named variable by its name
  const char* sources;      // the packet fields it is computed from
  const char* conversion;   // the rule, in words; "fallback:" where FlightGear has no source
  double (*value)(const FgPacket&);
};

const std::vector<MappingRow>& fg_mapping();

// Sets every row's target from the packet: tokens, and the named variables (published with
// their own width, as the panel's other modules would).
void apply_fg_packet(const FgPacket& packet, host::SimState& sim);

// Before FlightGear's first packet: every cockpit variable published, at 0 (no power, lights
// off), as the panel's other modules would before the aircraft is set up.
void publish_cockpit_at_zero(host::SimState& sim);

// Day or night from the sun's angle.
host::PanelLight fg_panel_light(const FgPacket& packet);

}  // namespace flightgear
