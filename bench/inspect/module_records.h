// The records a host reads from a module, walked the way the host walks them (Linkage, each
// gauge header, its element tree, its mouse table, the failure lists and non-linearity tables
// the elements name) with every pointer checked against the module's memory before it is
// followed. A damaged record is reported and not followed, so a walk always ends.
#pragma once

#include <string>
#include <vector>

#include "bench/host/element_access.h"
#include "module/records.h"
#include "module_memory.h"

namespace inspect {

// How far a walk follows a list that should have ended long before.
constexpr int kMaxChildren = 64;        // entries of one children array
constexpr int kMaxTreeElements = 1024;  // elements of one tree
constexpr int kMaxFailureRecords = 64;  // records of one failure list
constexpr uint32_t kMaxNonlinearityPoints = 64;

struct ElementSite {
  std::string path;  // "R", "R.0", "R.0.1": child indices in children order
  int depth;
  const ElementHeader* element;  // a whole record of its kind inside the module
};

struct GaugeRecords {
  std::string label;                  // the gauge's name, or "gauge 3" when it cannot be read
  const GaugeHeader* header;          // inside the module
  std::vector<ElementSite> elements;  // tree order, parents before children
  std::vector<const MouseRect*> mouse_table;  // up to and with its end entry
  bool mouse_table_ends = false;              // an end entry was found within the limit
};

struct ModuleRecords {
  std::vector<GaugeRecords> gauges;
  std::vector<std::string> problems;  // one line each: where, then what is wrong
};

ModuleRecords read_module_records(const struct Linkage* linkage, const ModuleMemory& memory);

// The records of a failure list up to its end record (key 0, not included); a list that
// leaves the module or has no end within the limit adds a problem under `where`.
std::vector<FailureRecord> read_failure_list(const FailureRecord* list, const ModuleMemory& memory,
                                             const std::string& where,
                                             std::vector<std::string>& problems);

// The needle's non-linearity points, or none when its table is missing or unreadable (a
// problem under `where` says which).
std::vector<NonlinearityPoint> read_nonlinearity(const NeedleElement& needle,
                                                 const ModuleMemory& memory,
                                                 const std::string& where,
                                                 std::vector<std::string>& problems);

}  // namespace inspect
