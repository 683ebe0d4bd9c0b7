// One loaded module with its simulated simulator and the host table stored in ImportTable:
// everything a host needs to drive the gauges, as the simulator would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "element_access.h"
#include "entry_control_word.h"
#include "loaded_module.h"
#include "panel_host.h"

namespace host {

class SimState;

class HostSession {
 public:
  explicit HostSession(std::unique_ptr<LoadedModule> module);
  ~HostSession();

  SimState& state() { return *state_; }
  LoadedModule& module() { return *module_; }
  struct Linkage& linkage() {
    return *module_->linkage();
  }

  // Throws std::invalid_argument for a gauge the module does not list.
  GaugeHeader* gauge(const std::string& name);
  ElementHeader* element(const std::string& gauge_name, const std::string& path);

  // Every call into the module below enters it with this x87 control word and throws
  // std::logic_error when the module hands another back (bench/host/entry_control_word.h).
  uint16_t entry_control_word() const { return entry_control_word_; }
  void set_entry_control_word(uint16_t word) { entry_control_word_ = word; }

  void start();  // Linkage's module_start
  void end();    // Linkage's module_end
  // Shared routine 1 to 7 through the gauge's header; `value` goes to routines 2 and 5.
  uint32_t routine(GaugeHeader* gauge, int number, uint32_t value = 0);

  void service(GaugeHeader* gauge, uint32_t code, uint32_t extra = 0);
  void service(const std::string& gauge_name, uint32_t code, uint32_t extra = 0);

  // Fills the element's embedded variables from their tokens, as the host does before it
  // calls an update callback.
  void fill_embedded_variables(ElementHeader* element);
  // Fills the embedded variables, then calls the axis's callback and returns its value.
  // Throws std::logic_error when the element has no callback on that axis.
  double update(ElementHeader* element, Axis axis);
  // The callback itself, the element's variables as they are.
  double call_update(UpdateCallback callback, ElementHeader* element);
  // A mouse handler with the two words the host pushes.
  int32_t click(MouseHandler handler, uint32_t word_1, uint32_t word_2);

  // Hidden bit of every element of the gauge, in tree order.
  std::vector<bool> hidden_bits(const std::string& gauge_name);

 private:
  // Behind a pointer, so that what includes the session need not compile the simulator.
  std::unique_ptr<SimState> state_;
  PanelHost host_;
  std::unique_ptr<LoadedModule> module_;
  uint16_t entry_control_word_ = default_entry_control_word();
};

}  // namespace host
