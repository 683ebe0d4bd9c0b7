/*
 * Copies the module's records into a flat list of named byte blocks and compares two such lists
 * block by block. The builder walks from Linkage through each gauge to its elements and tables,
 * skipping addresses it has already taken. Fields the host writes are zeroed in the copy, so they
 * cannot show up as differences. Comparison pairs blocks by position, which works because each
 * walk follows the same order.
 */
#include "record_snapshot.h"

#include <cstring>
#include <iomanip>
#include <set>
#include <sstream>

#include "bench/host/element_access.h"
#include "bench/host/loaded_module.h"

using host::LoadedModule;
using host::PlacedElement;

class SnapshotBuilder {
 public:
  explicit SnapshotBuilder(RecordSnapshot& snapshot) : snapshot_(snapshot) {}

  // Takes `size` bytes at `address` once, whatever the number of records pointing at it.
  std::vector<uint8_t>* add(const std::string& name, const void* address, size_t size) {
    // Returns null for an address already taken. Otherwise the pointer leads into records_ and
    // holds only until the next record is added, as growth may move the elements.
    if (!seen_.insert(address).second) return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(address);
    snapshot_.records_.push_back({name, address, std::vector<uint8_t>(bytes, bytes + size)});
    return &snapshot_.records_.back().bytes;
  }

  void add_gauge(const GaugeHeader* gauge) {
    const std::string name = gauge->name;
    add(name + " header", gauge, sizeof(GaugeHeader));
    add(name + " name slot", gauge->name, kNameSlotBytes);
    add(name + " root cell", gauge->elements, sizeof(ElementHeader*));
    for (const PlacedElement& placed : host::tree_in_order(gauge)) {
      add_element(name + " " + placed.path, placed.element);
    }
    add_mouse_table(name + " mouse table", gauge->mouse_table);
  }

 private:
  // The whole slot is copied whatever the length of the name, so a change after the terminator is
  // noticed too.
  static constexpr size_t kNameSlotBytes = 8;

  void add_element(const std::string& name, const ElementHeader* element) {
    if (seen_.insert(element).second) {
      snapshot_.records_.push_back({name, element, host::module_owned_bytes(element)});
    }
    if (element->children) {
      size_t count = 0;
      while (element->children[count]) ++count;
      // The null terminator is included: three children give four pointers, so an overwritten end
      // mark also counts as a change.
      add(name + " children", element->children, (count + 1) * sizeof(ElementHeader*));
    }
    if (element->failures) {
      size_t count = 0;
      while (element->failures[count].failure_key != 0) ++count;
      // The list ends at the entry whose key is 0, and that entry is copied as well.
      add(name + " failure list", element->failures, (count + 1) * sizeof(FailureRecord));
    }
    if (element->kind == kKindNeedle) {
      const auto* needle = reinterpret_cast<const NeedleElement*>(element);
      if (needle->nonlinearity) add_nonlinearity(name, needle);
    }
  }

  void add_nonlinearity(const std::string& name, const NeedleElement* needle) {
    std::vector<uint8_t>* bytes = add(name + " non-linearity table", needle->nonlinearity,
                                      needle->nonlinearity_count * sizeof(NonlinearityPoint));
    // Null means another needle sharing this table has already had it copied and masked.
    if (!bytes) return;
    for (uint32_t i = 0; i < needle->nonlinearity_count; ++i) {
      const size_t point = i * sizeof(NonlinearityPoint);
      // Blanks host_value in the copy only, point by point; the module's own table is left
      // untouched.
      std::memset(bytes->data() + point + offsetof(NonlinearityPoint, host_value), 0,
                  sizeof(double));
    }
  }

  void add_mouse_table(const std::string& name, const MouseRect* table) {
    size_t count = 0;
    while (table[count].rect_type != kMouseEndOfTable) ++count;
    add(name, table, (count + 1) * sizeof(MouseRect));
  }

  RecordSnapshot& snapshot_;
  std::set<const void*> seen_;
};

RecordSnapshot RecordSnapshot::take(const LoadedModule& module) {
  RecordSnapshot snapshot;
  SnapshotBuilder builder(snapshot);
  builder.add("Linkage", module.linkage(), sizeof(struct Linkage));
  if (std::vector<uint8_t>* table =
          builder.add("ImportTable", module.import_table(), sizeof(struct ImportTable))) {
    // The panel pointer is blanked in the copy, so a different value there is not reported.
    std::memset(table->data() + offsetof(struct ImportTable, panel), 0, sizeof(void*));
  }
  for (const GaugeHeader* gauge : host::gauges_of(*module.linkage())) builder.add_gauge(gauge);
  return snapshot;
}

std::vector<std::string> RecordSnapshot::differences_from(const RecordSnapshot& before) const {
  std::vector<std::string> differences;
  // With differing counts the positions no longer pair up, so one summary line replaces the byte
  // comparison.
  if (records_.size() != before.records_.size()) {
    differences.push_back(
        "the records reached from Linkage changed: " + std::to_string(before.records_.size()) +
        " then " + std::to_string(records_.size()));
    return differences;
  }
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& now = records_[i];
    const Record& then = before.records_[i];
    // A record at a new address is reported even if its bytes are equal, and the byte loop below
    // can then rely on equal sizes.
    if (now.address != then.address || now.bytes.size() != then.bytes.size()) {
      differences.push_back(then.name + " moved or changed size");
      continue;
    }
    for (size_t at = 0; at < now.bytes.size(); ++at) {
      if (now.bytes[at] == then.bytes[at]) continue;
      std::ostringstream line;
      // The offset is printed before std::hex takes effect, so it stays decimal. setw applies to
      // one output only and is repeated, while the fill persists. The int conversion prints a
      // number instead of a character: 5 appears as 0x05.
      line << now.name << ": byte " << at << " was 0x" << std::hex << std::setw(2)
           << std::setfill('0') << int{then.bytes[at]} << ", now 0x" << std::setw(2)
           << int{now.bytes[at]};
      differences.push_back(line.str());
      break;
    }
  }
  return differences;
}

size_t RecordSnapshot::byte_count() const {
  size_t bytes = 0;
  for (const Record& record : records_) bytes += record.bytes.size();
  return bytes;
}
