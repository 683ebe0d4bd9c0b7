#include "panel_host.h"

#include <stdexcept>

#include "host_callback.h"

namespace {

PanelHost* active_host = nullptr;

SimState& state() { return active_host->state(); }

uint32_t record_list_call(int op, ElementHeader* root, uint32_t value) {
  state().element_list_calls.push_back({op, root, value});
  return PanelHost::element_list_result(op);
}

template <int Op>
uint32_t CORVANE_HOST_CALLBACK element_list_op(ElementHeader* root) {
  return record_list_call(Op, root, 0);
}

template <int Op>
uint32_t CORVANE_HOST_CALLBACK element_list_op_with_value(ElementHeader* root, uint32_t value) {
  return record_list_call(Op, root, value);
}

uint32_t CORVANE_HOST_CALLBACK send_event(uint32_t event, int32_t value) {
  const SentEvent sent{event, value};
  state().events.push_back(sent);
  state().apply_event(sent);
  return 0;
}

uint32_t CORVANE_HOST_CALLBACK link_named_variable(ModuleVar* variable, const char* name) {
  state().linked_names.emplace_back(name);
  variable->value_ptr = state().named_storage(name);
  return 0;
}

uint32_t CORVANE_HOST_CALLBACK refresh_variable(ModuleVar* variable) {
  state().refreshed_tokens.push_back(variable->token);
  variable->value = state().token(variable->token);
  return 0;
}

}  // namespace

PanelHost::PanelHost(SimState& sim_state) : state_(sim_state), table_{} {
  if (active_host) throw std::logic_error("only one PanelHost may be active at a time");
  active_host = this;
  table_.element_list_op_1 = element_list_op<1>;
  table_.element_list_op_2 = element_list_op_with_value<2>;
  table_.element_list_op_3 = element_list_op<3>;
  table_.element_list_op_4 = element_list_op<4>;
  table_.element_list_op_5 = element_list_op_with_value<5>;
  table_.element_list_op_6 = element_list_op<6>;
  table_.element_list_op_7 = element_list_op<7>;
  // The unused slot between op 6 and op 7 records itself, so a call through it shows up.
  table_.reserved_78 = reinterpret_cast<void*>(element_list_op<PanelHost::kUnusedSlotOp>);
  table_.send_event = send_event;
  table_.link_named_variable = link_named_variable;
  table_.refresh_variable = refresh_variable;
}

PanelHost::~PanelHost() { active_host = nullptr; }
