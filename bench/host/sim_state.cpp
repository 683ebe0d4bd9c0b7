/*
 * Keeps token values and named variables in maps, and turns the two known key events into token
 * writes, so a later token read returns what was sent.
 */
#include "sim_state.h"

#include "module/tokens.h"

namespace host {

double SimState::token(uint32_t token) const {
  auto it = tokens_.find(token);
  return it == tokens_.end() ? 0.0 : it->second;
}

void SimState::publish_i32(const std::string& name, int32_t value) {
  NamedStorage& storage = named_[name];
  // The int32_t covers only four of the union's eight bytes, so the double is cleared first to
  // leave no stale upper half.
  storage.f64 = 0.0;
  storage.i32 = value;
}

void SimState::publish_f64(const std::string& name, double value) { named_[name].f64 = value; }

void* SimState::named_storage(const std::string& name) {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : &it->second;
}

void SimState::clear_logs() {
  refreshed_tokens.clear();
  linked_names.clear();
  events.clear();
  element_list_calls.clear();
  host_call_control_words.clear();
}

void SimState::apply_event(const SentEvent& event) {
  if (event.event == kEventCourse) set_token(token::kCourse, event.value);
  if (event.event == kEventHeadingBug) set_token(token::kHeadingBug, event.value);
}

}  // namespace host
