/*
 * Holds two fixed tables, one of tokens and one of named variables, with linear lookups over them.
 * The scenario reader turns text into keys through token_from_text() and find_named_variable();
 * the player asks the same tables how a key behaves, by an angle flag for tokens and an f64 flag
 * for named variables. A changed entry therefore affects both what a scenario may say and how its
 * values are interpolated.
 */
#include "sim_keys.h"

#include <charconv>

#include "module/tokens.h"

namespace scenario {

// Built on the first call and not changed afterwards, so references into it stay valid. The third
// field marks angles, which are interpolated the short way round and wrapped; pitch and bank are
// signed and left unmarked, since wrapping would turn -5 into 355.
const std::vector<TokenAlias>& token_aliases() {
  using namespace token;
  // clang-format off
  static const std::vector<TokenAlias> aliases = {
      {"distance", kDistance, false, "DME distance, nautical miles; negative: no station"},
      {"common_bearing", kCommonBearing, true, "relative bearing either RMI pointer can show, degrees clockwise from the nose"},
      {"course_deviation", kCourseDeviation, false, "-127..127; positive: the course lies to the right"},
      {"glideslope_deviation", kGlideslopeDeviation, false, "-120..120; positive: the glideslope lies below the aircraft"},
      {"glideslope_signal", kGlideslopeSignal, false, "0: no glideslope received; any other value: received"},
      {"course", kCourse, true, "selected course, degrees"},
      {"rmi_bearing_2", kRmiBearing2, true, "relative bearing of RMI pointer 2's own source, degrees"},
      {"speed", kSpeed, false, "airspeed, knots"},
      {"lamp_condition", kLampCondition, false, "below 0 is one condition of the ADI lamp"},
      {"inclinometer", kInclinometer, false, "-127..127 ball displacement; positive: ball to the right"},
      {"turn_rate", kTurnRate, false, "1/65536 of a circle per second; 546 = 3 degrees/s, standard rate; positive: right"},
      {"pitch", kPitch, false, "degrees; positive: nose down"},
      {"bank", kBank, false, "degrees; positive: left wing down"},
      {"heading", kHeading, true, "magnetic heading, degrees"},
      {"fd_mode_105", kFdMode105, false, "flight-director mode; with 106 and 111 all 0 the bank bar follows AUTOPILOT_bank"},
      {"fd_mode_106", kFdMode106, false, "flight-director mode, as 105"},
      {"heading_bug", kHeadingBug, true, "heading bug, degrees"},
      {"fd_mode_111", kFdMode111, false, "flight-director mode, as 105"},
      {"reference_speed", kReferenceSpeed, false, "speed the ADI speed pointer compares with, knots"},
      {"coord_window", kCoordWindow, false, "turn-coordinator window icon: 0 shows its picture, other values none"},
      {"rmi_bearing_1", kRmiBearing1, true, "relative bearing of RMI pointer 1's own source, degrees"},
      {"lamp_a", kLampDifferenceA, false, "ADI lamp: lit while lamp_b - lamp_a lies strictly between -5 and 5 (and lamp_condition < 0)"},
      {"lamp_b", kLampDifferenceB, false, "see lamp_a"},
      {"fd_pitch_command", kFdPitchCommand, false, "flight-director pitch command, degrees, as pitch (positive: nose down)"},
      {"fd_bank_command", kFdBankCommand, false, "flight-director bank command, degrees, as bank (positive: left)"},
      {"to_from", kToFrom, false, "positive: to the station; negative: from; 0: neither"},
  };
  // clang-format on
  return aliases;
}

// Aliases match exactly, capitals included. Otherwise the entire text must be a decimal number:
// "39" gives 39, while "39x", "-1", "0", an empty text and a number too large for uint32_t give
// nullopt. A number without an alias is accepted.
std::optional<uint32_t> token_from_text(std::string_view text) {
  for (const TokenAlias& a : token_aliases()) {
    if (text == a.alias) return a.token;
  }
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
  return number;
}

// A token without an alias counts as a plain number, so going from 350 to 10 it runs down through
// 180.
bool is_angle_token(uint32_t token) {
  for (const TokenAlias& a : token_aliases()) {
    if (a.token == token) return a.angle;
  }
  return false;
}

// The flag is true for a variable published as f64 and false for a 32-bit integer, which steps
// between keyframes. The player's start() goes through this list, so a name added here is
// published as 0 by default.
const std::vector<NamedVariableInfo>& named_variable_infos() {
  // clang-format off
  static const std::vector<NamedVariableInfo> infos = {
      {"LIGHT_back", false}, {"LIGHT_left", false},     {"LIGHT_FO", false},
      {"Electricity", false}, {"FlightDirector", false}, {"AUTOPILOT_bank", true},
  };
  // clang-format on
  return infos;
}

// The result points into the static table and stays valid; null means the name is unknown, which
// the reader reports as an error.
const NamedVariableInfo* find_named_variable(std::string_view name) {
  for (const NamedVariableInfo& info : named_variable_infos()) {
    if (name == info.name) return &info;
  }
  return nullptr;
}

}  // namespace scenario
