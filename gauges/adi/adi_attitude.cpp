// The attitude ball's pitch travel and the bank pointer's angle, each limited to what its
// picture is drawn for. The ball's rotation has no callback: it turns by the full bank.
#include "adi.h"
#include "adi_limit.h"
#include "module/host_entry_definition.h"

namespace {
constexpr double kPitchLimitDeg = 35.0;  // the ladder is drawn to +-35 degrees, 2 px per degree
constexpr double kBankLimitDeg = 90.0;   // the bank scale ends at +-90 degrees
}  // namespace

double body::adi_pitch_offset(ElementHeader* element) {
  const double pitch_deg = element_record<SpriteElement>(element)->variable_y.value;
  return limit_to(pitch_deg, kPitchLimitDeg);
}

double body::adi_bank_angle(ElementHeader* element) {
  const double bank_deg = element_record<NeedleElement>(element)->variable.value;
  return limit_to(bank_deg, kBankLimitDeg);
}

// The host entries of the bodies above.
template struct HostEntry<body::adi_pitch_offset>;
template struct HostEntry<body::adi_bank_angle>;
