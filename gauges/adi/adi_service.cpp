// Lighting, power and flags of the ADI gauges: which copy of the instrument is in view, which
// pennants are uncovered (by hiding the scale and pointer that cover them) and the lamp.
#include <bit>

#include "adi.h"
#include "module/service_codes.h"
#include "module/switches.h"
#include "module/tree.h"
#include "module/host_entry_definition.h"

namespace {

using V = LightingVariant;

// What decides whether an element of the copy in view is shown.
enum class Role {
  kAlways,      // shown whenever its copy is in view
  kLocalizer,   // covers "LOC": hidden without localizer, and without power
  kGlideslope,  // covers "GS": hidden without glideslope signal, and without power
  kSpeed,       // covers "FS": hidden without power
  kLamp,        // in no copy, lit by its own rule
};

constexpr Role role_of(AdiPart part) {
  switch (part) {
    case kAdiLamp: return Role::kLamp;
    case kAdiLocalizerScale:
    case kAdiLocalizerPointer: return Role::kLocalizer;
    case kAdiGlideslopeScale:
    case kAdiGlideslopePointer: return Role::kGlideslope;
    case kAdiSpeedScale:
    case kAdiSpeedPointer: return Role::kSpeed;
    default: return Role::kAlways;
  }
}

constexpr HiddenMask rows_of_role(Role role) {
  return rows_where(kAdiRows, [role](AdiRow row) { return role_of(row.part) == role; });
}

constexpr HiddenMask kLampRow = rows_of_role(Role::kLamp);
constexpr HiddenMask kLocalizerRows = rows_of_role(Role::kLocalizer);
constexpr HiddenMask kGlideslopeRows = rows_of_role(Role::kGlideslope);
constexpr HiddenMask kSpeedRows = rows_of_role(Role::kSpeed);

// The rows of the copy in view and those of the two other copies.
struct CopyMasks {
  HiddenMask own;     // the rows of the copy in view
  HiddenMask others;  // the rows of the two other copies
};

constexpr CopyMasks masks_for(V shown) {
  const auto of_shown = [shown](AdiRow row) { return row.part != kAdiLamp && row.copy == shown; };
  const auto of_others = [shown](AdiRow row) { return row.part != kAdiLamp && row.copy != shown; };
  return {rows_where(kAdiRows, of_shown), rows_where(kAdiRows, of_others)};
}

constexpr CopyMasks kPlainMasks = masks_for(V::kPlain);
constexpr CopyMasks kRedMasks = masks_for(V::kRed);
constexpr CopyMasks kBrightMasks = masks_for(V::kBright);

static_assert(std::popcount(kPlainMasks.own) == kAdiCopyRows &&
                  std::popcount(kRedMasks.own) == kAdiCopyRows &&
                  std::popcount(kBrightMasks.own) == kAdiCopyRows && std::popcount(kLampRow) == 1,
              "three copies of twelve elements and the lamp");

// A switch rather than a table: every variant is named where its masks are chosen.
constexpr const CopyMasks& masks_of(V variant) {
  switch (variant) {
    case V::kRed: return kRedMasks;
    case V::kBright: return kBrightMasks;
    case V::kPlain: break;
  }
  return kPlainMasks;
}

// Without power: the plain copy with its three scales and pointers hidden, the lamp dark.
constexpr HiddenMask kHiddenWithoutPower =
    kPlainMasks.others | (kPlainMasks.own & (kLocalizerRows | kGlideslopeRows | kSpeedRows)) |
    kLampRow;

// The lamp lights while token 65 is negative and token 615 - token 614 lies strictly
// between -5 and 5.
constexpr double kLampDifferenceBound = 5.0;

// The token conditions of the pennants and the lamp.
struct FlagInputs {
  bool localizer_lost;   // no distance, no glideslope signal and no deviation at once
  bool glideslope_lost;  // no glideslope signal
  bool lamp_condition;   // the lamp's token conditions, power aside
};

// Refreshes the six records in the order the host expects: 31, 44, 40, 614, 615, 65.
FlagInputs read_flag_inputs() {
  const double distance = refreshed_value(module_tokens.distance);
  const double glideslope = refreshed_value(module_tokens.glideslope_signal);
  const double deviation = refreshed_value(module_tokens.course_deviation);
  const double lamp_a = refreshed_value(module_tokens.lamp_614);
  const double lamp_b = refreshed_value(module_tokens.lamp_615);
  const double lamp_level = refreshed_value(module_tokens.lamp_65);
  const double difference = lamp_b - lamp_a;
  return {
      distance < 0.0 && glideslope == 0.0 && deviation == 0.0,
      glideslope == 0.0,
      lamp_level < 0.0 && difference > -kLampDifferenceBound && difference < kLampDifferenceBound,
  };
}

HiddenMask hidden_rows(const LightSwitches& switches) {
  const FlagInputs inputs = read_flag_inputs();
  if (!link_and_read_power()) return kHiddenWithoutPower;
  const CopyMasks& copy = masks_of(choose_lighting_variant(switches));
  HiddenMask hidden = copy.others;
  if (inputs.localizer_lost) hidden |= copy.own & kLocalizerRows;
  if (inputs.glideslope_lost) hidden |= copy.own & kGlideslopeRows;
  if (!inputs.lamp_condition) hidden |= kLampRow;
  return hidden;
}

void adi_service(GaugeHeader* gauge, uint32_t service_code, ModuleVar& own_switch,
                 const char* own_switch_name) {
  // The switch pointers as they stand on entry, before anything is linked.
  const LightSwitches switches = snapshot_switches(own_switch);
  switch (service_code) {
    case kServiceLink: link_light_switches(own_switch, own_switch_name); break;
    case kServiceUpdate: apply_hidden_mask<kAdiElementCount>(gauge, hidden_rows(switches)); break;
    default: break;
  }
}

}  // namespace

void body::adi1_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  adi_service(gauge, service_code, named_variables.light_left, named::kLightLeft);
}

// adi2 also links "AUTOPILOT_bank" on code 4; the bank bar links it again on every call.
void body::adi2_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  adi_service(gauge, service_code, named_variables.light_first_officer, named::kLightFirstOfficer);
  if (service_code == kServiceLink) {
    host_link(named_variables.autopilot_bank, named::kAutopilotBank);
  }
}

// The host entries of the bodies above.
template struct HostEntry<body::adi1_service>;
template struct HostEntry<body::adi2_service>;
