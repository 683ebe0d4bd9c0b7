/*
 * Walks from Linkage to the gauge headers, and from each header to its element tree and mouse
 * table, collecting pointers into the module's own memory, which must therefore stay loaded while
 * the results are used. A bad record adds a line to the problems, and the walk goes on with what
 * lies beside it. The readers for failure lists and non-linearity tables stand apart from that
 * walk: they take one list or needle at a time and return copies.
 */
#include "module_records.h"

#include <cstring>
#include <map>

#include "bench/host/element_access.h"

namespace inspect {

namespace {

constexpr size_t kNameSlot = 8;  // a gauge name and its terminator fit 8 bytes

// "1 entry", "2 entries".
std::string count_of(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One object serves one module: the element map for the whole module fills up across gauges, which
// is how a record shared by two of them is noticed. Results go straight into the caller's
// ModuleRecords.
class RecordWalk {
 public:
  RecordWalk(const ModuleMemory& memory, ModuleRecords& out) : memory_(memory), out_(out) {}

  void linkage(const struct Linkage* linkage) {
    if (!memory_.holds(linkage, sizeof *linkage)) {
      problem("Linkage", "lies outside the module at " + memory_.offset_text(linkage));
      return;
    }
    // The count is tested before the slot is read, so the scan stays inside the array. An earlier
    // null simply ends the list; end_of_gauges matters only when all the slots are in use, and
    // even then the gauges are still read after the complaint.
    int count = 0;
    while (count < kGaugeCount && linkage->gauges[count] != nullptr) ++count;
    if (count == kGaugeCount && linkage->end_of_gauges != nullptr) {
      problem("Linkage",
              "the gauge list has no null after its " + std::to_string(kGaugeCount) + " entries");
    }
    for (int i = 0; i < count; ++i) gauge(linkage->gauges[i], i);
  }

 private:
  void problem(const std::string& where, const std::string& what) {
    out_.problems.push_back(where + ": " + what);
  }

  void gauge(const GaugeHeader* header, int index) {
    const std::string fallback = "gauge " + std::to_string(index + 1);
    if (!memory_.holds(header, sizeof *header)) {
      problem(fallback, "header at " + memory_.offset_text(header) + " lies outside the module");
      return;
    }
    GaugeRecords records{gauge_name(header, fallback), header, {}, {}, false};
    const ElementHeader* const* cell = header->elements;
    if (!memory_.holds(cell, sizeof *cell)) {
      problem(records.label,
              "elements cell at " + memory_.offset_text(cell) + " lies outside the module");
    } else if (*cell == nullptr) {
      problem(records.label, "elements cell holds no root element");
    } else {
      // Only the map for this gauge is emptied. The one for the module keeps the elements of
      // earlier gauges, so that sharing between gauges can be told from a loop within one.
      seen_in_gauge_.clear();
      element(records, *cell, "R", 0);
    }
    // Read even when the element tree could not be, since the table hangs from the header alone.
    mouse_table(records);
    out_.gauges.push_back(std::move(records));
  }

  std::string gauge_name(const GaugeHeader* header, const std::string& fallback) {
    if (!memory_.holds(header->name, 1)) {
      problem(fallback,
              "name at " + memory_.offset_text(header->name) + " lies outside the module");
      return fallback;
    }
    // Bytes are checked one by one because a short name may end right at a segment's edge. "adi1"
    // returns at i = 4; a name of eight characters leaves no room for its terminator and falls
    // back to the gauge's number.
    for (size_t i = 0; i < kNameSlot && memory_.holds(header->name + i, 1); ++i) {
      if (header->name[i] == '\0') return std::string(header->name, i);
    }
    problem(fallback,
            "name has no terminator within its " + std::to_string(kNameSlot) + "-byte slot");
    return fallback;
  }

  // Records one element, then its children, depth first, so parents precede children in the list.
  // The checks run in a fixed order, each making the next one possible: room in the tree, a
  // readable header, a known kind, the full record for that kind, and an element not met before.
  // The cap on elements also bounds the recursion.
  void element(GaugeRecords& gauge, const ElementHeader* e, const std::string& path, int depth) {
    const std::string where = gauge.label + " " + path;
    if (gauge.elements.size() >= static_cast<size_t>(kMaxTreeElements)) {
      problem(where, "the tree has more than " + std::to_string(kMaxTreeElements) + " elements");
      return;
    }
    if (!memory_.holds(e, sizeof(ElementHeader))) {
      problem(where, "element at " + memory_.offset_text(e) + " lies outside the module");
      return;
    }
    // The kind can be read only once the common header is known to be in memory, and it decides
    // how many bytes the whole record needs, hence the second bounds check below.
    const size_t size = host::element_record_size(e->kind);
    if (size == 0) {
      problem(where, "unknown element kind " + std::to_string(e->kind));
      return;
    }
    if (!memory_.holds(e, size)) {
      problem(where, std::string(host::element_kind_name(e->kind)) + " record at " +
                         memory_.offset_text(e) + " runs past the module's memory");
      return;
    }
    // Must come before the check across the module, whose map also holds this gauge's elements and
    // would report a loop as sharing between gauges.
    if (auto again = seen_in_gauge_.find(e); again != seen_in_gauge_.end()) {
      problem(where, "is " + again->second + " again: the elements do not form a tree");
      return;
    }
    if (auto other = seen_in_module_.find(e); other != seen_in_module_.end()) {
      problem(where, "is also " + other->second + ": each gauge needs records of its own");
      return;
    }
    // Entered before the children are visited, so a child that points back to its own ancestor is
    // found here and not followed forever.
    seen_in_gauge_[e] = path;
    seen_in_module_[e] = where;
    gauge.elements.push_back({path, depth, e});
    // A wrong back pointer is reported but does not stop the walk, because the children are
    // reached without it.
    if (e->gauge != gauge.header) {
      problem(where, "its gauge field points at " + memory_.offset_text(e->gauge) +
                         ", not at its own header " + memory_.offset_text(gauge.header));
    }
    if (e->children == nullptr) return;
    for (int i = 0;; ++i) {
      const ElementHeader* const* slot = e->children + i;
      if (!memory_.holds(slot, sizeof *slot)) {
        problem(where, "children array leaves the module after " + count_of(i, "entry", "entries") +
                           " without its null");
        return;
      }
      if (*slot == nullptr) return;
      // Tested after the null check, so 64 children with the null at index 64 pass, while a 65th
      // child is reported. The children before it have been walked by then.
      if (i == kMaxChildren) {
        problem(where,
                "children array has no null within " + std::to_string(kMaxChildren) + " entries");
        return;
      }
      // The index is appended to the parent's path: the second child of "R.0" becomes "R.0.1", one
      // level deeper.
      element(gauge, *slot, path + "." + std::to_string(i), depth + 1);
    }
  }

  void mouse_table(GaugeRecords& gauge) {
    const MouseRect* table = gauge.header->mouse_table;
    for (int i = 0; i < host::kMaxMouseEntries; ++i) {
      if (!memory_.holds(table + i, sizeof(MouseRect))) {
        problem(gauge.label + " mouse table",
                i == 0 ? "lies outside the module at " + memory_.offset_text(table)
                       : "leaves the module after " + count_of(i, "entry", "entries") +
                             " without its end entry");
        return;
      }
      // Stored before its type is looked at, so the end entry is part of the result. On the other
      // ways out mouse_table_ends stays false and the entries read so far are kept.
      gauge.mouse_table.push_back(table + i);
      if (table[i].rect_type == kMouseEndOfTable) {
        gauge.mouse_table_ends = true;
        return;
      }
    }
    problem(gauge.label + " mouse table",
            "has no end entry within " + std::to_string(host::kMaxMouseEntries) + " entries");
  }

  const ModuleMemory& memory_;
  ModuleRecords& out_;
  std::map<const ElementHeader*, std::string> seen_in_gauge_;   // path in this gauge
  std::map<const ElementHeader*, std::string> seen_in_module_;  // "gauge path"
};

}  // namespace

ModuleRecords read_module_records(const struct Linkage* linkage, const ModuleMemory& memory) {
  ModuleRecords records;
  RecordWalk(memory, records).linkage(linkage);
  return records;
}

std::vector<FailureRecord> read_failure_list(const FailureRecord* list, const ModuleMemory& memory,
                                             const std::string& where,
                                             std::vector<std::string>& problems) {
  std::vector<FailureRecord> records;
  // The bound is inclusive to leave room for the end record: 64 records followed by key 0 at index
  // 64 are accepted. When the list fails, the records before the failure are still returned.
  for (int i = 0; i <= kMaxFailureRecords; ++i) {
    if (!memory.holds(list + i, sizeof(FailureRecord))) {
      problems.push_back(where + ": failure list at " + memory.offset_text(list) +
                         (i == 0 ? " lies outside the module"
                                 : " leaves the module after " + count_of(i, "record", "records") +
                                       " without its end record"));
      return records;
    }
    if (list[i].failure_key == 0) return records;
    records.push_back(list[i]);
  }
  problems.push_back(where + ": failure list at " + memory.offset_text(list) +
                     " has no end record within " + std::to_string(kMaxFailureRecords) +
                     " records");
  return records;
}

std::vector<NonlinearityPoint> read_nonlinearity(const NeedleElement& needle,
                                                 const ModuleMemory& memory,
                                                 const std::string& where,
                                                 std::vector<std::string>& problems) {
  const uint32_t count = needle.nonlinearity_count;
  if (needle.nonlinearity == nullptr) {
    if (count != 0) {
      problems.push_back(where + ": non-linearity count " + std::to_string(count) +
                         " without a table");
    }
    return {};
  }
  // Checking the count first keeps the byte size computed below small, so a damaged count cannot
  // overflow it. A count of 0 beside a table is a problem, while a null table with count 0 is
  // simply a needle without one.
  if (count == 0 || count > kMaxNonlinearityPoints) {
    problems.push_back(where + ": non-linearity table with " + std::to_string(count) +
                       " points, 1 to " + std::to_string(kMaxNonlinearityPoints) + " expected");
    return {};
  }
  if (!memory.holds(needle.nonlinearity, count * sizeof(NonlinearityPoint))) {
    problems.push_back(where + ": non-linearity table at " +
                       memory.offset_text(needle.nonlinearity) + " with " + std::to_string(count) +
                       " points runs outside the module");
    return {};
  }
  return std::vector<NonlinearityPoint>(needle.nonlinearity, needle.nonlinearity + count);
}

}  // namespace inspect
