// The memory a loaded module occupies, as bench commands may read it: its mapped segments
// with their access, so that a pointer taken from the module's records is followed only when
// the whole record it points at lies inside the module, and addresses print as offsets from
// the module's base, the same on every load.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace inspect {

// "+0x1a30": how an offset from the module's base is written.
std::string offset_text(uint64_t offset);

class ModuleMemory {
 public:
  explicit ModuleMemory(uintptr_t base = 0) : base_(base) {}

  // A readable run of the module's memory; executable when its code may run there.
  void add(const void* start, size_t size, bool executable);

  uintptr_t base() const { return base_; }
  // True when all of [address, address + size) lies inside one segment.
  bool holds(const void* address, size_t size) const;
  // True when the address lies inside an executable segment.
  bool is_code(const void* address) const;
  // "+0x1a30": the address as an offset from the base.
  std::string offset_text(const void* address) const;

 private:
  struct Segment {
    uintptr_t start;
    size_t size;
    bool executable;
  };
  const Segment* segment_of(uintptr_t address) const;

  uintptr_t base_;
  std::vector<Segment> segments_;
};

}  // namespace inspect
