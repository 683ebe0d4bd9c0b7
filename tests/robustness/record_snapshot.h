// Every byte the module owns in the records the host reads, reached as the host reaches them
// from Linkage and ImportTable: Linkage itself, ImportTable without its panel, each gauge
// header with its name slot and root cell, every element (host's fields, embedded variable
// values and the hidden bit left out), children arrays, failure lists, non-linearity tables
// and mouse tables. Records shared by several gauges are taken once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {
class LoadedModule;
}  // namespace host

class RecordSnapshot {
 public:
  static RecordSnapshot take(const host::LoadedModule& module);

  // One line per record that differs from `before`, naming the record and the first byte
  // that changed; empty when they agree.
  std::vector<std::string> differences_from(const RecordSnapshot& before) const;

  size_t record_count() const { return records_.size(); }
  size_t byte_count() const;

 private:
  struct Record {
    std::string name;
    const void* address;
    std::vector<uint8_t> bytes;
  };
  std::vector<Record> records_;

  friend class SnapshotBuilder;
};
