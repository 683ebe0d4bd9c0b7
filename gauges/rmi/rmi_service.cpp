// The RMI's service routine: the click sound on codes 2 and 12; on codes 4 and 6 the
// refresh, the powered step of the angles and the lighting variant.
#include "module/host.h"
#include "module/service_codes.h"
#include "module/switches.h"
#include "module/tree.h"
#include "rmi.h"
#include "module/host_entry_definition.h"

namespace {

using V = LightingVariant;

constexpr HiddenMask rows_not_shown(V shown) {
  return rows_where(kRmiRows, [=](RmiRow row) { return (row.copy & rmi_in(shown)) == 0; });
}

constexpr PerVariant<HiddenMask> kHiddenWhen = per_variant(rows_not_shown);

// Service codes 4 and 6, with the switch pointers as they stood on entry.
void update(GaugeHeader* gauge, const LightSwitches& switches) {
  host_refresh(rmi_tokens.bearing_1);
  host_refresh(rmi_tokens.bearing_2);
  host_refresh(rmi_tokens.bearing_common);
  host_refresh(rmi_tokens.heading);
  if (link_and_read_power()) rmi_step_angles();
  const LightingVariant shown = choose_lighting_variant(switches);
  apply_hidden_mask<kRmiElementCount>(gauge, kHiddenWhen[shown]);
}

}  // namespace

void body::rmi_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra) {
  const LightSwitches switches = snapshot_switches(named_variables.light_left);
  switch (service_code) {
    case kServiceInstall: rmi_set_up_click(reinterpret_cast<HMODULE>(extra)); break;
    case kServiceLink:
      link_light_switches(named_variables.light_left, named::kLightLeft);
      update(gauge, switches);
      break;
    case kServiceUpdate: update(gauge, switches); break;
    case kServiceRelease: rmi_release_click(); break;
    default: break;
  }
}

// The host entries of the bodies above.
template struct HostEntry<body::rmi_service>;
