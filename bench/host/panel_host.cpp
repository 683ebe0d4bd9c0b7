#include "panel_host.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "module/host_callback.h"
#include "module/x87_mode.h"
#include "sim_state.h"

namespace host {

namespace {

PanelHost* active_host = nullptr;

SimState& state() { return active_host->state(); }

// The state a call from the module acts on, once the call has noted the x87 control word it
// runs under.
SimState& state_of_call() {
  active_host->state().host_call_control_words.push_back(x87::control_word());
  return active_host->state();
}

uint32_t record_list_call(int op, ElementHeader* root, uint32_t value) {
  state_of_call().element_list_calls.push_back({op, root, value});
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
  state_of_call().events.push_back(sent);
  state().apply_event(sent);
  return 0;
}

uint32_t CORVANE_HOST_CALLBACK link_named_variable(ModuleVar* variable, const char* name) {
  state_of_call().linked_names.emplace_back(name);
  variable->value_ptr = state().named_storage(name);
  return 0;
}

uint32_t CORVANE_HOST_CALLBACK refresh_variable(ModuleVar* variable) {
  state_of_call().refreshed_tokens.push_back(variable->token);
  variable->value = state().token(variable->token);
  return 0;
}

// A host offers nothing in the reserved slots, so a call through one is a fault of the module.
// Its arguments are unknown (a __stdcall callee would have to pop them), so it cannot return:
// it names the slot and stops the program.
template <size_t Offset>
void CORVANE_HOST_CALLBACK reserved_slot() {
  std::fprintf(stderr, "the module called PanelTable's reserved slot at 0x%02X\n",
               static_cast<unsigned>(Offset));
  std::abort();
}

template <size_t First, size_t... Index>
void trap_slots(void** slots, std::index_sequence<Index...>) {
  ((slots[Index] = reinterpret_cast<void*>(reserved_slot<First + Index * sizeof(void*)>)), ...);
}

// Fills a reserved array of the table, starting at byte Offset, with one trap per slot.
template <size_t Offset, size_t Count>
void trap_reserved(void* (&slots)[Count]) {
  trap_slots<Offset>(slots, std::make_index_sequence<Count>());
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
  trap_reserved<offsetof(PanelTable, reserved_00)>(table_.reserved_00);
  trap_reserved<offsetof(PanelTable, reserved_78)>(table_.reserved_78);
  trap_reserved<offsetof(PanelTable, reserved_80)>(table_.reserved_80);
  trap_reserved<offsetof(PanelTable, reserved_94)>(table_.reserved_94);
  table_.send_event = send_event;
  table_.link_named_variable = link_named_variable;
  table_.refresh_variable = refresh_variable;
}

PanelHost::~PanelHost() { active_host = nullptr; }

}  // namespace host
