// The RMI's service routine: the click sound on codes 2 and 12; on codes 4 and 6 the
// refresh, the powered step of the angles and the lighting variant.
#include "module/host.h"
#include "module/service_codes.h"
#include "module/switches.h"
#include "module/tree.h"
#include "rmi.h"
#include "module/host_entry_definition.h"

namespace {

// Which copies each element of the tree belongs to, in tree order. The day knobs serve both
// the plain and the red variant; the background belongs to none and stays hidden.
enum class RmiRow { kBackground, kDayKnob, kPlain, kRed, kBrightKnob, kBright };

using R = RmiRow;
constexpr R kRowGroup[kRmiElementCount] = {
    R::kBackground,                   // R
    R::kDayKnob,    R::kDayKnob,      // R.0, R.1
    R::kPlain,      R::kPlain,       R::kPlain,   // R.2 card > pointer 1 > pointer 2
    R::kRed,        R::kRed,         R::kRed,     // R.3 ...
    R::kBrightKnob, R::kBrightKnob,   // R.4, R.5
    R::kBright,     R::kBright,      R::kBright,  // R.6 ...
};

// Hidden: every row that is neither the variant's cards nor its knobs.
constexpr HiddenMask hidden_unless(R cards, R knobs) {
  return rows_not_of(kRowGroup, cards) & rows_not_of(kRowGroup, knobs);
}

constexpr HiddenMask kHiddenWhen[] = {
    hidden_unless(R::kPlain, R::kDayKnob),     // LightingVariant::kPlain
    hidden_unless(R::kRed, R::kDayKnob),       // LightingVariant::kRed
    hidden_unless(R::kBright, R::kBrightKnob), // LightingVariant::kBright
};

// Service codes 4 and 6, with the switch pointers as they stood on entry.
void update(GaugeHeader* gauge, const LightSwitches& switches) {
  host_refresh(rmi_tokens.bearing_1);
  host_refresh(rmi_tokens.bearing_2);
  host_refresh(rmi_tokens.bearing_common);
  host_refresh(rmi_tokens.heading);
  if (link_and_read_power()) rmi_step_angles();
  const LightingVariant shown = choose_lighting_variant(switches);
  apply_hidden_mask<kRmiElementCount>(gauge, kHiddenWhen[static_cast<int>(shown)]);
}

}  // namespace

void body::rmi_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra) {
  const LightSwitches switches = snapshot_switches(named_variables.light_left);
  switch (service_code) {
    case kServiceInstall:
      rmi_set_up_click(reinterpret_cast<HMODULE>(extra));
      break;
    case kServiceLink:
      link_light_switches(named_variables.light_left, named::kLightLeft);
      update(gauge, switches);
      break;
    case kServiceUpdate:
      update(gauge, switches);
      break;
    case kServiceRelease:
      rmi_release_click();
      break;
    default:
      break;
  }
}

// The host entries of the bodies above.
template struct HostEntry<body::rmi_service>;
