// Calls into the host. Each one reads ImportTable.panel afresh: the module keeps no copy.
#pragma once

#include "exports.h"
#include "panel_table.h"

inline const PanelTable& host_panel() { return *ImportTable.panel; }

inline void host_refresh(ModuleVar& variable) { host_panel().refresh_variable(&variable); }

// Refreshes a module-level record and returns its value, the only way module code reads one.
inline double refreshed_value(ModuleVar& variable) {
  host_refresh(variable);
  return variable.value;
}

inline void host_link(ModuleVar& variable, const char* name) {
  host_panel().link_named_variable(&variable, name);
}

inline void host_send_event(uint32_t event, int32_t value) {
  host_panel().send_event(event, value);
}
