// Lighting of the turn coordinators: the switches alone pick the copy in view.
#include "coord.h"
#include "module/service_codes.h"
#include "module/switches.h"
#include "module/tree.h"
#include "module/host_entry_definition.h"

namespace {

using V = LightingVariant;

// Shows one lighting copy at a time by hiding the rows of the other two. For red, rows 1 to 4 stay
// clear and the other eight of the twelve are marked.
constexpr HiddenMask rows_not_shown(V shown) {
  return rows_where(kCoordRows, [=](CoordRow row) { return row.copy != shown; });
}

// One mask per variant is worked out at compile time, so an update only looks up the mask for the
// variant the switches choose and applies it.
constexpr PerVariant<HiddenMask> kHiddenWhen = per_variant(rows_not_shown);

// Both gauges share this body and differ only in the switch passed in; codes other than link and
// update do nothing.
void coord_service(GaugeHeader* gauge, uint32_t service_code, ModuleVar& own_switch,
                   const char* own_switch_name) {
  switch (service_code) {
    case kServiceLink: link_light_switches(own_switch, own_switch_name); break;
    case kServiceUpdate: {
      const LightingVariant shown = choose_lighting_variant(snapshot_switches(own_switch));
      apply_hidden_mask<kCoordElementCount>(gauge, kHiddenWhen[shown]);
      break;
    }
    default: break;
  }
}

}  // namespace

void body::coord1_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  coord_service(gauge, service_code, named_variables.light_left, named::kLightLeft);
}

void body::coord2_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  coord_service(gauge, service_code, named_variables.light_first_officer,
                named::kLightFirstOfficer);
}

// The host entries of the bodies above.
template struct HostEntry<body::coord1_service>;
template struct HostEntry<body::coord2_service>;
