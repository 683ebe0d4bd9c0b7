// The simulated simulator: token values by number, the named variables that other gauge
// modules would publish, and a log of what the module asked of the host.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "module/records.h"

namespace host {

struct SentEvent {
  uint32_t event;
  int32_t value;
  bool operator==(const SentEvent&) const = default;
};

struct ElementListCall {
  int op;  // 1..7
  ElementHeader* root;
  uint32_t value;  // 0 for the operations without a value
  bool operator==(const ElementListCall&) const = default;
};

// Key events the simulator acts on.
constexpr uint32_t kEventCourse = 0x100b4;      // sets token 45
constexpr uint32_t kEventHeadingBug = 0x101fa;  // sets token 107

class SimState {
 public:
  void set_token(uint32_t token, double value) { tokens_[token] = value; }
  double token(uint32_t token) const;  // 0.0 for tokens never set

  // Publishes a named variable (creating its storage once; later calls change the value).
  void publish_i32(const std::string& name, int32_t value);
  void publish_f64(const std::string& name, double value);
  // Storage of a published variable, or null: what link_named_variable hands out.
  void* named_storage(const std::string& name);

  // What the module did through the host, in call order.
  std::vector<uint32_t> refreshed_tokens;
  std::vector<std::string> linked_names;
  std::vector<SentEvent> events;
  std::vector<ElementListCall> element_list_calls;
  // The x87 control word each of those calls ran under.
  std::vector<uint16_t> host_call_control_words;

  void clear_logs();
  void apply_event(const SentEvent& event);

 private:
  struct NamedStorage {
    union {
      int32_t i32;
      double f64;
    };
  };
  std::map<uint32_t, double> tokens_;
  std::map<std::string, NamedStorage> named_;  // map nodes never move: pointers stay valid
};

}  // namespace host
