// The host's side of the module boundary: a PanelTable whose entries act on a SimState.
// One PanelHost is active at a time (the table's entries carry no context of their own).
#pragma once

#include "module/panel_table.h"

namespace host {

class SimState;

class PanelHost {
 public:
  explicit PanelHost(SimState& state);
  ~PanelHost();
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  const PanelTable* table() const { return &table_; }
  SimState& state() { return state_; }

  // What element_list_op_n returns, so a test can see results handed back.
  static constexpr uint32_t element_list_result(int op) { return 0xE1E00000u + op; }

 private:
  SimState& state_;
  PanelTable table_;
};

}  // namespace host
