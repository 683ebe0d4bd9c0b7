// The rules every gauge shares: which lighting variant is in view, and the power gate.
#pragma once

#include "host.h"
#include "lighting_variant.h"
#include "variables.h"

// Light switch pointers as a service callback found them on entry, before it linked anything;
// it reads through these for the rest of the call.
struct LightSwitches {
  const void* own;   // value_ptr of "LIGHT_left" or "LIGHT_FO", as it stood
  const void* back;  // value_ptr of "LIGHT_back", as it stood
};

inline LightSwitches snapshot_switches(const ModuleVar& own_switch) {
  return {own_switch.value_ptr, named_variables.light_back.value_ptr};
}

// A switch is on only when it reads exactly 1.
constexpr int32_t kSwitchOn = 1;

inline LightingVariant choose_lighting_variant(const LightSwitches& switches) {
  if (read_i32_at(switches.own) == kSwitchOn) return LightingVariant::kBright;
  if (read_i32_at(switches.back) == kSwitchOn) return LightingVariant::kRed;
  return LightingVariant::kPlain;
}

// Code 4 of every gauge: "LIGHT_back" first, then the gauge's own switch.
inline void link_light_switches(ModuleVar& own_switch, const char* own_name) {
  host_link(named_variables.light_back, named::kLightBack);
  host_link(own_switch, own_name);
}

// Power is any non-zero "Electricity"; an unlinked record reads as no power.
inline bool has_power() { return read_named_i32(named_variables.electricity) != 0; }

// Links "Electricity" (the same result every time) and reads it.
inline bool link_and_read_power() {
  host_link(named_variables.electricity, named::kElectricity);
  return has_power();
}
