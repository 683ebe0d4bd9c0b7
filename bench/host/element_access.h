// How the host reaches into the module's records: gauges by name, elements by path
// ("R", "R.0", "R.1.2": child indices in children order), and each element's embedded
// variables and update callbacks by kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "module/records.h"

namespace host {

// The most entries the host reads of one mouse table before it calls the table unended.
constexpr int kMaxMouseEntries = 256;

GaugeHeader* find_gauge(const struct Linkage& linkage, std::string_view name);  // null if absent
std::vector<GaugeHeader*> gauges_of(const struct Linkage& linkage);

// Throws std::invalid_argument naming the path when it is malformed or leads nowhere.
ElementHeader* element_at_path(const GaugeHeader* gauge, std::string_view path);

struct PlacedElement {
  std::string path;
  int depth;
  ElementHeader* element;
};
// Every element of the tree in tree order (depth first, parent before children).
std::vector<PlacedElement> tree_in_order(const GaugeHeader* gauge);

size_t element_record_size(uint32_t kind);  // 0 for an unknown kind
const char* element_kind_name(uint32_t kind);

enum class Axis { kValue, kX, kY, kRotation };
const char* axis_name(Axis axis);

// The embedded variable and callback of one axis; null where the kind has no such axis.
ModuleVar* embedded_variable(ElementHeader* element, Axis axis);
UpdateCallback update_callback(const ElementHeader* element, Axis axis);
// The axes an element of this kind carries.
std::vector<Axis> axes_of(uint32_t kind);

// The element's record as the module owns it: host's fields zeroed, the hidden bit cleared,
// of each embedded variable only the token and value_ptr kept.
std::vector<uint8_t> module_owned_bytes(const ElementHeader* element);

}  // namespace host
