/*
 * A fixed table describes the controls, and a control's position in it is the index that the other
 * methods take. value() and set() choose by the control's kind between a simulator token, a named
 * variable and the panel light; step(), flip() and value_text() build on them. No value is kept
 * here, so a read gives what the simulator or the light holds at that moment.
 */
#include "aircraft_controls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "bench/host/sim_state.h"
#include "bench/scenario/sim_keys.h"
#include "module/tokens.h"

using host::PanelLight;
using scenario::NamedVariableInfo;
using scenario::TokenAlias;

namespace live {

namespace {

using K = ControlKind;
using namespace token;

constexpr double kFullCircle = 360.0;

// The row has no variable name and no key, since a token is reached by its number alone.
ControlDefinition slider(const char* label, uint32_t token, double min, double max, double step,
                         int decimals, const char* unit, double initial) {
  return {label, K::kToken, token, nullptr, min, max, step, false, decimals, unit, initial, 0};
}
ControlDefinition angle(const char* label, uint32_t token, double initial) {
  return {label, K::kToken, token, nullptr, 0, kFullCircle, 1, true, 1, "\u00b0", initial, 0};
}
// The range 0 to 1 only describes a switch: set() does not clamp this kind but turns any value
// other than 0 into 1.
ControlDefinition named_switch(const char* label, const char* name, double initial, char key) {
  return {label, K::kSwitch, 0, name, 0, 1, 1, false, 0, "", initial, key};
}

// fmod keeps the sign of its first argument, so a negative angle needs one more turn: 725 gives 5,
// while -10 stays -10 and becomes 350.
double wrap_degrees(double a) {
  a = std::fmod(a, kFullCircle);
  return a < 0.0 ? a + kFullCircle : a;
}

}  // namespace

const std::vector<ControlDefinition>& AircraftControls::definitions() {
  // Built on the first call and kept for the rest of the program, so references to its rows stay
  // good. Each row's kind must agree with the fields it fills: value() and set() use the token or
  // the name without checking it.
  static const std::vector<ControlDefinition> table = {
      named_switch("Power", "Electricity", 1, 'e'),
      named_switch("Flight director", "FlightDirector", 1, 'f'),
      named_switch("Back light", "LIGHT_back", 0, 'b'),
      named_switch("Captain light", "LIGHT_left", 0, 'l'),
      named_switch("F/O light", "LIGHT_FO", 0, 'o'),
      {"Night", K::kNight, 0, nullptr, 0, 1, 1, false, 0, "", 0, 'n'},
      angle("Heading", kHeading, 300),
      slider("Pitch", kPitch, -30, 30, 0.5, 1, "\u00b0", -3),
      slider("Bank", kBank, -60, 60, 1, 1, "\u00b0", 0),
      slider("Turn rate", kTurnRate, -1092, 1092, 91, 0, "", 0),
      slider("Slip (ball)", kInclinometer, -127, 127, 4, 0, "", 0),
      slider("Speed", kSpeed, 0, 400, 1, 0, " kt", 180),
      slider("Reference speed", kReferenceSpeed, 0, 400, 1, 0, " kt", 180),
      angle("Course", kCourse, 250),
      angle("Heading bug", kHeadingBug, 300),
      slider("Course deviation", kCourseDeviation, -127, 127, 4, 0, "", 0),
      slider("Glideslope dev.", kGlideslopeDeviation, -120, 120, 4, 0, "", 0),
      slider("Glideslope signal", kGlideslopeSignal, 0, 1, 1, 0, "", 1),
      slider("Distance", kDistance, -1, 200, 0.5, 1, " nm", 14),
      slider("To/from", kToFrom, -1, 1, 1, 0, "", 1),
      angle("RMI bearing 1", kRmiBearing1, 295),
      angle("RMI bearing 2", kRmiBearing2, 260),
      angle("Common bearing", kCommonBearing, 200),
      slider("FD pitch command", kFdPitchCommand, -30, 30, 0.5, 1, "\u00b0", -3),
      slider("FD bank command", kFdBankCommand, -60, 60, 1, 1, "\u00b0", 0),
      {"Autopilot bank", K::kNamedNumber, 0, "AUTOPILOT_bank", -60, 60, 1, false, 1, "\u00b0", 0,
       0},
      slider("FD mode 105", kFdMode105, 0, 1, 1, 0, "", 1),
      slider("FD mode 106", kFdMode106, 0, 1, 1, 0, "", 0),
      slider("FD mode 111", kFdMode111, 0, 1, 1, 0, "", 0),
      slider("Turn window", kCoordWindow, 0, 1, 1, 0, "", 0),
      slider("Lamp condition", kLampCondition, -1, 1, 1, 0, "", 0),
      slider("Lamp A (614)", kLampDifferenceA, -50, 50, 1, 0, "", 0),
      slider("Lamp B (615)", kLampDifferenceB, -50, 50, 1, 0, "", 20),
  };
  return table;
}

void AircraftControls::set_initial_state() {
  // The zeros come first, so that a variable which also has a control ends with that control's
  // initial value. In the other order, Power would be set to 1 and could then be zeroed again.
  for (const NamedVariableInfo& info : scenario::named_variable_infos()) {
    if (info.f64) sim_->publish_f64(info.name, 0.0);
    else sim_->publish_i32(info.name, 0);
  }
  for (size_t i = 0; i < size(); ++i) set(i, definition(i).initial);
}

bool AircraftControls::is_slider(size_t i) const {
  return definition(i).kind == K::kToken || definition(i).kind == K::kNamedNumber;
}

// Tokens and the light return from the switch at once; the two kinds of named variable leave it to
// share the lookup by name below.
std::optional<double> AircraftControls::value(size_t i) const {
  const ControlDefinition& s = definition(i);
  switch (s.kind) {
    case K::kToken: return sim_->token(s.token);
    case K::kNight: return *light_ == PanelLight::kNight ? 1.0 : 0.0;
    case K::kNamedNumber:
    case K::kSwitch: break;
  }
  const void* storage = sim_->named_storage(s.name);
  if (!storage) return std::nullopt;
  // The storage is untyped, so the control's kind alone decides how it is read. It must match the
  // type the variable was published with: a double for a named number, 32 bits for a switch.
  if (s.kind == K::kNamedNumber) return *static_cast<const double*>(storage);
  return *static_cast<const int32_t*>(storage);
}

void AircraftControls::set(size_t i, double value) {
  const ControlDefinition& s = definition(i);
  switch (s.kind) {
    case K::kToken:
      // Wrapping lets a heading be turned past north: 359.5 plus a step of 1 is 360.5, stored as
      // 0.5. A bank of 60 plus 1 is clamped back to 60.
      sim_->set_token(s.token, s.angle ? wrap_degrees(value) : std::clamp(value, s.min, s.max));
      break;
    case K::kNamedNumber: sim_->publish_f64(s.name, std::clamp(value, s.min, s.max)); break;
    case K::kSwitch: sim_->publish_i32(s.name, value != 0.0 ? 1 : 0); break;
    case K::kNight: *light_ = value != 0.0 ? PanelLight::kNight : PanelLight::kDay; break;
  }
}

// For a switch or the light the number of steps is ignored, so two steps still flip once. A slider
// does not return to a grid after its limit: the slip ball goes 124, then 127 (128 clamped), then
// 123 on the way back. A named number that is not published counts as 0.
void AircraftControls::step(size_t i, int steps) {
  if (!is_slider(i)) {
    flip(i);
    return;
  }
  set(i, value(i).value_or(0.0) + steps * definition(i).step);
}

// Only an exact 0 or an unpublished variable turns on; any other value, such as 2, turns off.
void AircraftControls::flip(size_t i) { set(i, value(i).value_or(0.0) == 0.0 ? 1.0 : 0.0); }

std::string AircraftControls::value_text(size_t i) const {
  const std::optional<double> v = value(i);
  if (!v) return "not published";
  const ControlDefinition& s = definition(i);
  if (!is_slider(i)) {
    if (*v == 0.0) return "off";
    if (*v == 1.0) return "on";
    // A switch's variable can hold something other than 0 or 1, because value() reads the
    // simulator directly; the number itself is then shown.
    return std::to_string(int32_t(*v));
  }
  char text[48];
  // The precision comes from the table: a distance of 14 with one decimal and the unit " nm" reads
  // "14.0 nm".
  std::snprintf(text, sizeof text, "%.*f%s", s.decimals, *v, s.unit);
  return text;
}

std::string AircraftControls::meaning(size_t i) const {
  const ControlDefinition& s = definition(i);
  switch (s.kind) {
    case K::kToken:
      // The first alias with this token wins; a token without one is described by its number
      // alone, below.
      for (const TokenAlias& alias : scenario::token_aliases()) {
        if (alias.token == s.token) {
          return "token " + std::to_string(s.token) + " (" + alias.alias + "): " + alias.meaning;
        }
      }
      return "token " + std::to_string(s.token);
    case K::kNamedNumber:
      return std::string("\"") + s.name + "\": the autopilot's bank command, degrees";
    case K::kSwitch:
      return std::string("\"") + s.name + "\", key " + char(std::toupper(s.key)) +
             ": 1 is on; the lights count only exactly 1";
    case K::kNight: return "key N: unlit parts of the panel darkened";
  }
  return {};
}

// The table's keys must be lower case, as only the pressed key is converted. The cast to unsigned
// char is needed because tolower is undefined for negative values other than EOF.
std::optional<size_t> AircraftControls::switch_for_key(char key) const {
  const char lower = char(std::tolower(static_cast<unsigned char>(key)));
  for (size_t i = 0; i < size(); ++i) {
    // Controls without a key hold 0, and the first test keeps a key of 0 from matching them.
    if (definition(i).key && definition(i).key == lower) return i;
  }
  return std::nullopt;
}

}  // namespace live
