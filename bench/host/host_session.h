// One loaded module with its simulated simulator and the host table stored in ImportTable:
// everything a host needs to drive the gauges, as the simulator would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "element_access.h"
#include "loaded_module.h"
#include "panel_host.h"
#include "sim_state.h"

class HostSession {
 public:
  explicit HostSession(std::unique_ptr<LoadedModule> module);
  ~HostSession();

  SimState& state() { return state_; }
  LoadedModule& module() { return *module_; }
  struct Linkage& linkage() { return *module_->linkage(); }

  // Throws std::invalid_argument for a gauge the module does not list.
  GaugeHeader* gauge(const std::string& name);
  ElementHeader* element(const std::string& gauge_name, const std::string& path);

  void service(GaugeHeader* gauge, uint32_t code, uint32_t extra = 0);
  void service(const std::string& gauge_name, uint32_t code, uint32_t extra = 0);

  // Fills the element's embedded variables from their tokens, as the host does before it
  // calls an update callback.
  void fill_embedded_variables(ElementHeader* element);
  // Fills the embedded variables, then calls the axis's callback and returns its value.
  // Throws std::logic_error when the element has no callback on that axis.
  double update(ElementHeader* element, Axis axis);

  // Hidden bit of every element of the gauge, in tree order.
  std::vector<bool> hidden_bits(const std::string& gauge_name);

 private:
  SimState state_;
  PanelHost host_;
  std::unique_ptr<LoadedModule> module_;
};
