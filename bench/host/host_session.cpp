/*
 * Drives one loaded module as a simulator would: it puts the host table into the module's
 * ImportTable, finds gauges and elements by name, and enters module code through
 * call_with_control_word. The x87 check there runs after the call, so std::logic_error can arrive
 * when the module has already done its work. What the module asks through the table acts on this
 * session's SimState.
 */
#include "host_session.h"

#include <stdexcept>
#include <string>

#include "sim_state.h"

namespace host {

// Members are initialized in the order the header declares them: host_ binds to *state_, so state_
// must come first. In reverse, module_ is destroyed before the table and state it uses.
HostSession::HostSession(std::unique_ptr<LoadedModule> module)
    : state_(std::make_unique<SimState>()), host_(*state_), module_(std::move(module)) {
  module_->import_table()->panel = host_.table();
}

// Runs while all members are still alive, so the module never holds a pointer to a destroyed
// table.
HostSession::~HostSession() { module_->import_table()->panel = nullptr; }

GaugeHeader* HostSession::gauge(const std::string& name) {
  GaugeHeader* found = find_gauge(linkage(), name);
  if (!found) throw std::invalid_argument("the module has no gauge \"" + name + "\"");
  return found;
}

ElementHeader* HostSession::element(const std::string& gauge_name, const std::string& path) {
  return element_at_path(gauge(gauge_name), path);
}

void HostSession::start() {
  call_with_control_word(entry_control_word_, "module_start", [&] { linkage().module_start(); });
}

void HostSession::end() {
  call_with_control_word(entry_control_word_, "module_end", [&] { linkage().module_end(); });
}

uint32_t HostSession::routine(GaugeHeader* g, int number, uint32_t value) {
  return call_with_control_word(entry_control_word_, "a shared routine", [&] {
    switch (number) {
      case 1: return g->routine_1();
      case 2: return g->routine_2(value);
      case 3: return g->routine_3();
      case 4: return g->routine_4();
      case 5: return g->routine_5(value);
      case 6: return g->routine_6();
      case 7: return g->routine_7();
    }
    throw std::invalid_argument("there is no shared routine " + std::to_string(number));
  });
}

void HostSession::service(GaugeHeader* gauge, uint32_t code, uint32_t extra) {
  call_with_control_word(entry_control_word_, "a service callback",
                         [&] { gauge->service(gauge, code, extra); });
}

void HostSession::service(const std::string& gauge_name, uint32_t code, uint32_t extra) {
  service(gauge(gauge_name), code, extra);
}

void HostSession::fill_embedded_variables(ElementHeader* element) {
  for (Axis axis : axes_of(element->kind)) {
    ModuleVar* variable = embedded_variable(element, axis);
    // A variable with token 0 keeps the value it has; a token never set reads as 0.0.
    if (variable->token != 0) variable->value = state_->token(variable->token);
  }
}

double HostSession::update(ElementHeader* element, Axis axis) {
  UpdateCallback callback = update_callback(element, axis);
  if (!callback) {
    throw std::logic_error(std::string("no update callback on the ") + axis_name(axis) +
                           " axis of this " + element_kind_name(element->kind));
  }
  // Filled only once the callback is known to exist, so a refused update leaves the element's
  // variables untouched.
  fill_embedded_variables(element);
  return call_update(callback, element);
}

double HostSession::call_update(UpdateCallback callback, ElementHeader* element) {
  return call_with_control_word(entry_control_word_, "an update callback",
                                [&] { return callback(element); });
}

int32_t HostSession::click(MouseHandler handler, uint32_t word_1, uint32_t word_2) {
  return call_with_control_word(entry_control_word_, "a mouse handler",
                                [&] { return handler(word_1, word_2); });
}

// Entry i belongs to the i-th element of tree_in_order, so two results compare element by element
// only while the tree keeps its shape.
std::vector<bool> HostSession::hidden_bits(const std::string& gauge_name) {
  std::vector<bool> bits;
  for (const PlacedElement& placed : tree_in_order(gauge(gauge_name))) {
    bits.push_back((placed.element->image_flags & kHidden) != 0);
  }
  return bits;
}

}  // namespace host
