/*
 * Finds its way through a PE file by following the offsets stored in the file, reading them again
 * on each call, so a field changed by put affects later lookups.
 */
#include "pe_test_file.h"

#include <stdexcept>

#include "pe_fixtures.h"

PeTestFile PeTestFile::from(const std::string& path) { return PeTestFile(read_bytes(path)); }

int PeTestFile::section_count() const {
  return get<uint16_t>(file_header_offset() + offsetof(pe::FileHeader, section_count));
}

uint32_t PeTestFile::section_offset(int index) const {
  // The section table starts after the optional header, whose length the file itself states.
  const uint16_t optional_size =
      get<uint16_t>(file_header_offset() + offsetof(pe::FileHeader, optional_header_size));
  return optional_offset() + optional_size + index * sizeof(pe::SectionHeader);
}

uint32_t PeTestFile::directory_offset(pe::DataDirectoryIndex index) const {
  return optional_offset() + offsetof(pe::OptionalHeader32, data_directories) +
         index * sizeof(pe::DataDirectory);
}

int PeTestFile::section_of(uint32_t rva) const {
  for (int i = 0; i < section_count(); ++i) {
    const pe::SectionHeader s = section(i);
    // Addresses beyond the raw data have no bytes in the file and are not found.
    if (rva >= s.virtual_address && rva - s.virtual_address < s.raw_size) return i;
  }
  throw std::runtime_error("no section holds RVA " + std::to_string(rva));
}

uint32_t PeTestFile::file_offset(uint32_t rva) const {
  const pe::SectionHeader s = section(section_of(rva));
  // With a section at RVA 0x1000 and raw offset 0x200, RVA 0x1010 gives 0x210.
  return s.raw_offset + (rva - s.virtual_address);
}

void PeTestFile::fill_to_section_end(uint32_t rva, uint8_t value) {
  const pe::SectionHeader s = section(section_of(rva));
  // The smaller size leaves file-alignment padding untouched.
  const uint32_t end = s.raw_offset + std::min(s.raw_size, s.virtual_size);
  for (uint32_t offset = file_offset(rva); offset < end; ++offset) bytes_[offset] = value;
}
