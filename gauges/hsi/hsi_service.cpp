// Service callbacks of the HSIs: link the light switches, feed the held values while powered,
// and on every update show one lighting copy with its warning indications by signal and power.
#include "hsi.h"

#include "module/service_codes.h"
#include "module/switches.h"
#include "module/tree.h"
#include "module/host_entry_definition.h"

namespace {

using V = LightingVariant;

// What a part of a lighting copy is to the service callback.
enum class Role { kShown, kDmeShutter, kGlideslopeFlag, kNavFlag };

constexpr Role role_of(HsiPart part) {
  switch (part) {
    case kHsiDmeShutter: return Role::kDmeShutter;
    case kHsiGlideslopeFlag: return Role::kGlideslopeFlag;
    case kHsiNavFlag: return Role::kNavFlag;
    default: return Role::kShown;
  }
}

constexpr HiddenMask rows_with_role(V copy, Role role) {
  return rows_where(kHsiRows,
                    [=](HsiRow row) { return row.copy == copy && role_of(row.part) == role; });
}

// For the copy in view: the rows hidden whatever happens, and each warning indication's row.
struct CopyMasks {
  HiddenMask other_copies;
  HiddenMask glideslope_flag;
  HiddenMask dme_shutter;
  HiddenMask nav_flag;
};

constexpr CopyMasks masks_for(V shown) {
  return {rows_where(kHsiRows, [=](HsiRow row) { return row.copy != shown; }),
          rows_with_role(shown, Role::kGlideslopeFlag), rows_with_role(shown, Role::kDmeShutter),
          rows_with_role(shown, Role::kNavFlag)};
}

constexpr PerVariant<CopyMasks> kMasks = per_variant(masks_for);

struct Warnings {
  bool glideslope_flag;
  bool dme_shutter;
  bool nav_flag;
};

// Without power every indication stands in view; the NAV flag otherwise only when there is
// neither distance nor glideslope nor any course deviation at all.
Warnings warnings_in_view(bool power, double distance, double glideslope, double deviation) {
  const bool no_distance = distance < 0.0;
  const bool no_glideslope = glideslope == 0.0;
  return {!power || no_glideslope, !power || no_distance,
          !power || (no_distance && no_glideslope && deviation == 0.0)};
}

void hsi_update(GaugeHeader* gauge, const ModuleVar& own_switch) {
  const LightSwitches switches = snapshot_switches(own_switch);
  ModuleTokens& tokens = module_tokens;
  const double distance = refreshed_value(tokens.distance);
  const double glideslope = refreshed_value(tokens.glideslope_signal);
  const double deviation = refreshed_value(tokens.course_deviation);
  host_refresh(tokens.heading);
  host_refresh(tokens.heading_bug);
  host_refresh(tokens.course);
  const bool power = link_and_read_power();
  if (power) hsi_hold_powered_values();

  const CopyMasks& masks = kMasks[choose_lighting_variant(switches)];
  const Warnings warnings = warnings_in_view(power, distance, glideslope, deviation);
  HiddenMask hidden = masks.other_copies;
  if (!warnings.glideslope_flag) hidden |= masks.glideslope_flag;
  if (!warnings.dme_shutter) hidden |= masks.dme_shutter;
  if (!warnings.nav_flag) hidden |= masks.nav_flag;
  apply_hidden_mask<kHsiElementCount>(gauge, hidden);
}

void hsi_service(GaugeHeader* gauge, uint32_t service_code, ModuleVar& own_switch,
                 const char* own_switch_name) {
  switch (service_code) {
    case kServiceLink: link_light_switches(own_switch, own_switch_name); break;
    case kServiceUpdate: hsi_update(gauge, own_switch); break;
    default: break;
  }
}

}  // namespace

void body::hsi1_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  hsi_service(gauge, service_code, named_variables.light_left, named::kLightLeft);
}

void body::hsi2_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  hsi_service(gauge, service_code, named_variables.light_first_officer, named::kLightFirstOfficer);
}

// The host entries of the bodies above.
template struct HostEntry<body::hsi1_service>;
template struct HostEntry<body::hsi2_service>;
