// Lighting of the turn coordinators: the switches alone pick the copy in view.
#include "coord.h"
#include "module/service_codes.h"
#include "module/switches.h"
#include "module/tree.h"
#include "module/host_entry_definition.h"

namespace {

using V = LightingVariant;

// The variant each element of the tree belongs to, in tree order.
constexpr V kRowVariant[kCoordElementCount] = {
    V::kPlain,                                    // R
    V::kRed,    V::kRed,    V::kRed,    V::kRed,     // R.0 and its children
    V::kBright, V::kBright, V::kBright, V::kBright,  // R.1 and its children
    V::kPlain,  V::kPlain,  V::kPlain,              // R.2, R.3, R.4
};

constexpr HiddenMask kHiddenWhen[] = {
    rows_not_of(kRowVariant, V::kPlain),
    rows_not_of(kRowVariant, V::kRed),
    rows_not_of(kRowVariant, V::kBright),
};

void coord_service(GaugeHeader* gauge, uint32_t service_code, ModuleVar& own_switch,
                   const char* own_switch_name) {
  switch (service_code) {
    case kServiceLink:
      link_light_switches(own_switch, own_switch_name);
      break;
    case kServiceUpdate: {
      const LightingVariant shown = choose_lighting_variant(snapshot_switches(own_switch));
      apply_hidden_mask<kCoordElementCount>(gauge, kHiddenWhen[static_cast<int>(shown)]);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void body::coord1_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  coord_service(gauge, service_code, named_variables.light_left, named::kLightLeft);
}

void body::coord2_service(GaugeHeader* gauge, uint32_t service_code, uint32_t) {
  coord_service(gauge, service_code, named_variables.light_first_officer, named::kLightFirstOfficer);
}

// The host entries of the bodies above.
template struct HostEntry<body::coord1_service>;
template struct HostEntry<body::coord2_service>;
