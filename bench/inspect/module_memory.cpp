/*
 * Keeps a module's readable segments in a plain list and answers bounds questions by scanning it.
 * Addresses are compared as integers and never dereferenced, so a wild pointer can be tested or
 * printed.
 */
#include "module_memory.h"

#include <sstream>

namespace inspect {

std::string offset_text(uint64_t offset) {
  std::ostringstream text;
  text << "+0x" << std::hex << offset;
  return text.str();
}

void ModuleMemory::add(const void* start, size_t size, bool executable) {
  segments_.push_back({reinterpret_cast<uintptr_t>(start), size, executable});
}

const ModuleMemory::Segment* ModuleMemory::segment_of(uintptr_t address) const {
  for (const Segment& segment : segments_) {
    if (address >= segment.start && address - segment.start < segment.size) return &segment;
  }
  return nullptr;
}

bool ModuleMemory::holds(const void* address, size_t size) const {
  const auto at = reinterpret_cast<uintptr_t>(address);
  const Segment* segment = segment_of(at);
  // The offset into the segment is already below its size, so the subtraction cannot wrap, and no
  // end address is computed that could overflow. A range that runs from one segment into the next
  // is refused.
  return segment != nullptr && size <= segment->size - (at - segment->start);
}

bool ModuleMemory::is_code(const void* address) const {
  const Segment* segment = segment_of(reinterpret_cast<uintptr_t>(address));
  return segment != nullptr && segment->executable;
}

std::string ModuleMemory::offset_text(const void* address) const {
  const auto at = reinterpret_cast<uintptr_t>(address);
  // An address below the base gets a minus sign: base 0x1000 and address 0xff0 give "-0x10".
  if (at >= base_) return inspect::offset_text(at - base_);
  std::ostringstream text;
  text << "-0x" << std::hex << (base_ - at);
  return text.str();
}

}  // namespace inspect
