/*
 * Turns one FlightGear packet into simulator state through a table whose rows each pair a target
 * with a conversion function. apply_fg_packet walks that table and picks the setter by the row's
 * kind and, for a named variable, by its declared width. publish_cockpit_at_zero walks the
 * scenario's list of named variables instead, so that they exist before a packet comes. No state
 * is kept between packets: what a row writes depends on the given packet alone.
 */
#include "fg_mapping.h"

#include "bench/host/sim_state.h"
#include "fg_conversions.h"
#include "module/tokens.h"

using host::PanelLight;
using host::SimState;
using scenario::NamedVariableInfo;
using scenario::SimKey;

namespace flightgear {

namespace {

using F = FgField;

// The kind says which of the other two members counts: a token key leaves the name empty, a named
// key leaves the token at 0. Code that reads a key must therefore look at the kind first, as
// apply_fg_packet does.
SimKey token_key(uint32_t token) { return {SimKey::Kind::kToken, token, {}}; }
SimKey named_key(const char* name) { return {SimKey::Kind::kNamed, 0, name}; }

// The gate for the DME, course deviation, glideslope, first RMI needle and to/from rows, so they
// all go to their no-signal values in the same packet when NAV1 loses the station.
bool nav1(const FgPacket& p) { return p.flag(F::kNav1InRange); }
// Both flags are needed: a glideslope flag that is still 1 while NAV1 is out of range does not
// move the needle.
bool nav1_gs(const FgPacket& p) { return nav1(p) && p.flag(F::kNav1GsInRange); }

// Shared by the kFdBankCommand and "AUTOPILOT_bank" rows, so the token and the named variable get
// the same bank from a packet. A change here moves both.
double fd_bank(const FgPacket& p) {
  return autopilot_bank(p[F::kApTurnRate], p[F::kAirspeed], p.flag(F::kApRoll));
}

}  // namespace

// The value member is a plain function pointer, so a row's lambda cannot capture anything and has
// to compute from the packet alone. The two texts in a row are not used in computing the value;
// when a lambda changes, its sources and conversion texts have to be changed by hand with it.
const std::vector<MappingRow>& fg_mapping() {
  using namespace token;
  // Built on the first call and kept for the life of the program, so callers may hold the returned
  // reference, and applying a packet does not build the table again.
  static const std::vector<MappingRow> rows = {
      {token_key(kDistance), "dme_distance, dme_in_range, nav1_in_range",
       "nautical miles while the DME and NAV1 both receive the station, else -1",
       [](const FgPacket& p) {
         return distance_token(p[F::kDmeDistance], p.flag(F::kDmeInRange), nav1(p));
       }},
      {token_key(kCommonBearing), "adf_bearing, adf_in_range",
       "the ADF's relative bearing, [0, 360); 90 (parked) without a station",
       [](const FgPacket& p) {
         // The ADF's bearing is already relative to the nose, so no heading is subtracted here,
         // unlike in the two RMI rows.
         return adf_bearing_token(p[F::kAdfBearing], p.flag(F::kAdfInRange));
       }},
      {token_key(kCourseDeviation), "nav1_deflection, nav1_in_range",
       "needle -1..1 (positive right: the course lies right) times 127; 0 without a signal",
       [](const FgPacket& p) { return course_deviation_token(p[F::kNav1Deflection], nav1(p)); }},
      {token_key(kGlideslopeDeviation), "nav1_gs_deflection, nav1_gs_in_range",
       "needle -1..1 (positive up: fly up) times -120, so positive when the glideslope lies "
       "below; 0 without a glideslope",
       [](const FgPacket& p) {
         return glideslope_deviation_token(p[F::kNav1GsDeflection], nav1_gs(p));
       }},
      {token_key(kGlideslopeSignal), "nav1_in_range, nav1_gs_in_range",
       "1 while NAV1 receives a glideslope, else 0",
       [](const FgPacket& p) {
         return glideslope_signal_token(nav1(p), p.flag(F::kNav1GsInRange));
       }},
      {token_key(kCourse), "nav1_course", "degrees, [0, 360)",
       [](const FgPacket& p) { return wrap_degrees(p[F::kNav1Course]); }},
      {token_key(kRmiBearing2), "nav2_bearing, heading, nav2_in_range",
       "bearing to the VOR2 station minus the heading, [0, 360); 90 (parked) without a signal",
       [](const FgPacket& p) {
         // The difference is wrapped: a station bearing 30 with a heading of 350 gives -320, which
         // becomes 40, a station to the right of the nose.
         return relative_bearing(p[F::kNav2Bearing], p[F::kHeading], p.flag(F::kNav2InRange));
       }},
      {token_key(kSpeed), "airspeed", "indicated knots",
       [](const FgPacket& p) { return p[F::kAirspeed]; }},
      {token_key(kInclinometer), "slip",
       "FlightGear's ball reads positive with the ball left (the c172p turns it the other way "
       "round from the needle) and reaches the glass's end at 1.62: -slip / 1.62 x 127, "
       "clamped, positive right",
       [](const FgPacket& p) { return inclinometer_token(p[F::kSlip]); }},
      {token_key(kTurnRate), "turn_rate", "standard-rate turns (positive right) times 546",
       [](const FgPacket& p) { return turn_rate_token(p[F::kTurnRate]); }},
      {token_key(kPitch), "pitch", "degrees, sign turned: positive nose down",
       [](const FgPacket& p) { return pitch_token(p[F::kPitch]); }},
      {token_key(kBank), "roll", "degrees, sign turned: positive left wing down",
       [](const FgPacket& p) { return bank_token(p[F::kRoll]); }},
      {token_key(kHeading), "heading", "magnetic degrees, [0, 360)",
       [](const FgPacket& p) { return wrap_degrees(p[F::kHeading]); }},
      {token_key(kHeadingBug), "heading_bug", "degrees, [0, 360)",
       [](const FgPacket& p) { return wrap_degrees(p[F::kHeadingBug]); }},
      {token_key(kReferenceSpeed), "target_speed, airspeed",
       "the autopilot's target speed; fallback: without one (0) the airspeed itself, so the "
       "speed pointer stands centred",
       [](const FgPacket& p) { return reference_speed(p[F::kTargetSpeed], p[F::kAirspeed]); }},
      {token_key(kRmiBearing1), "nav1_bearing, heading, nav1_in_range",
       "bearing to the NAV1 station minus the heading, [0, 360); 90 (parked) without a signal",
       [](const FgPacket& p) {
         // The same rule as for the second needle, but with NAV1's bearing and range flag, so one
         // needle can be parked while the other still points.
         return relative_bearing(p[F::kNav1Bearing], p[F::kHeading], nav1(p));
       }},
      {token_key(kFdPitchCommand), "pitch",
       "fallback: the c172p's autopilot has no pitch target in degrees, so the command is the "
       "pitch itself and the pitch bar stands centred",
       [](const FgPacket& p) { return pitch_token(p[F::kPitch]); }},
      {token_key(kFdBankCommand), "ap_turn_rate, airspeed, ap_roll",
       "fallback: the bank of a coordinated turn at the autopilot's target turn rate and the "
       "airspeed, atan(rate x speed / g), positive left; 0 while the roll axis is off",
       fd_bank},
      {token_key(kToFrom), "nav1_to, nav1_from, nav1_in_range", "+1 to, -1 from, 0 neither",
       [](const FgPacket& p) {
         return to_from_token(p.flag(F::kNav1To), p.flag(F::kNav1From), nav1(p));
       }},
      {named_key("Electricity"), "bus_volts", "1 from 12 V up, else 0",
       [](const FgPacket& p) { return double(power_switch(p[F::kBusVolts])); }},
      {named_key("LIGHT_back"), "instrument_lights",
       "1 with the instrument light dimmer at half or more (the red back lighting)",
       [](const FgPacket& p) { return double(light_switch(p[F::kInstrumentLights])); }},
      {named_key("LIGHT_left"), "panel_lights",
       "1 with the panel flood dimmer at half or more (the captain's bright lighting)",
       [](const FgPacket& p) { return double(light_switch(p[F::kPanelLights])); }},
      {named_key("LIGHT_FO"), "panel_lights",
       "as \"LIGHT_left\": FlightGear's panel flood lights both seats",
       [](const FgPacket& p) { return double(light_switch(p[F::kPanelLights])); }},
      {named_key("FlightDirector"), "ap_roll",
       "fallback: the c172p has no flight director; 1 while its autopilot's roll axis is engaged",
       [](const FgPacket& p) { return p.flag(F::kApRoll) ? 1.0 : 0.0; }},
      {named_key("AUTOPILOT_bank"), "ap_turn_rate, airspeed, ap_roll", "as token 794", fd_bank},
  };
  return rows;
}

// A named row must have an entry in the scenario's list of named variables, because the entry
// found is used at once to learn the width.
void apply_fg_packet(const FgPacket& packet, SimState& sim) {
  // Every row is written for every packet, also when its station is out of range, so a lost signal
  // replaces the last good value instead of leaving it standing.
  for (const MappingRow& row : fg_mapping()) {
    const double value = row.value(packet);
    if (row.target.kind == SimKey::Kind::kToken) {
      sim.set_token(row.target.token, value);
    } else if (scenario::find_named_variable(row.target.name)->f64) {
      sim.publish_f64(row.target.name, value);
    } else {
      // The cast drops any fraction: a switch row's 1.0 is published as 1, but a value of 2.7
      // would become 2, so a row with a fractional result needs a variable declared f64.
      sim.publish_i32(row.target.name, static_cast<int32_t>(value));
    }
  }
}

// Goes through the whole list rather than the mapping's rows, so a variable that no row feeds is
// published too and is not left undefined for its readers.
void publish_cockpit_at_zero(SimState& sim) {
  for (const NamedVariableInfo& info : scenario::named_variable_infos()) {
    // The width is chosen by f64 just as in apply_fg_packet, so a variable keeps its type when the
    // first packet sets it.
    if (info.f64) sim.publish_f64(info.name, 0.0);
    else sim.publish_i32(info.name, 0);
  }
}

// There are only two outcomes: whatever is_night does not count as night is shown as day.
PanelLight fg_panel_light(const FgPacket& packet) {
  return is_night(packet[FgField::kSunAngle]) ? PanelLight::kNight : PanelLight::kDay;
}

}  // namespace flightgear
