/*
 * Prints a module as text: a description and the Linkage summary, then for each gauge a heading
 * and a table of its element tree. Everything is read through the module's own records, and
 * nothing in them is changed.
 */
#include "inspect.h"

#include <iomanip>
#include <sstream>

#include "host/element_access.h"

namespace {

std::string hex(uint32_t value) {
  std::ostringstream s;
  s << "0x" << std::hex << value;
  return s.str();
}

void print_tree(const GaugeHeader* gauge, std::ostream& out) {
  out << "  " << std::left << std::setw(18) << "path" << std::setw(8) << "kind" << std::setw(8)
      << "picture" << std::setw(12) << "position" << std::setw(12) << "pivot" << "flags\n";
  for (const PlacedElement& placed : tree_in_order(gauge)) {
    const ElementHeader* e = placed.element;
    // setw pads only the next item written, so each coordinate pair is joined into one string
    // before it goes into its column.
    std::ostringstream position, pivot;
    position << "(" << e->position_x << "," << e->position_y << ")";
    pivot << "(" << e->pivot_x << "," << e->pivot_y << ")";
    // The indent counts towards the 18 characters: at depth 2 four spaces leave 14 for the path,
    // and a longer path pushes its row right.
    out << "  " << std::setw(18) << (std::string(placed.depth * 2, ' ') + placed.path)
        << std::setw(8) << element_kind_name(e->kind) << std::setw(8) << hex(e->resource_id)
        << std::setw(12) << position.str() << std::setw(12) << pivot.str() << hex(e->image_flags)
        << "\n";
  }
}

}  // namespace

void print_module(LoadedModule& module, std::ostream& out) {
  const struct Linkage& linkage = *module.linkage();
  out << module.description() << "\n";
  out << "Linkage: module_id " << hex(linkage.module_id) << ", "
      << gauges_of(linkage).size() << " gauges\n";
  for (const GaugeHeader* gauge : gauges_of(linkage)) {
    out << "\ngauge \"" << gauge->name << "\": version " << gauge->version << ", size_x "
        << gauge->size_x << ", " << tree_in_order(gauge).size() << " elements\n";
    print_tree(gauge, out);
  }
}
