/*
 * Reads module state through the host's tree walk, for comparison before and after calls.
 */
#include "module_test.h"

using host::HostSession;
using host::PlacedElement;

std::vector<std::vector<uint8_t>> ModuleTest::snapshot_records() {
  // Gauge order, then tree order, so equal positions in two snapshots mean the same element.
  std::vector<std::vector<uint8_t>> records;
  for (GaugeHeader* g : host::gauges_of(host().linkage())) {
    for (const PlacedElement& placed : host::tree_in_order(g)) {
      records.push_back(host::module_owned_bytes(placed.element));
    }
  }
  return records;
}

std::string hidden_pattern(HostSession& host, const std::string& gauge_name) {
  std::string pattern;
  for (bool hidden : host.hidden_bits(gauge_name)) pattern += hidden ? '1' : '0';
  return pattern;
}
