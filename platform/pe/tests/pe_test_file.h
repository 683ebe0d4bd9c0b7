// A PE file's bytes that a test reads fields of and damages in place: offsets of the headers,
// the sections and the directories, found the way the format lays them out.
#pragma once

#include <stdint.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pe/pe_module.h"
#include "platform/pe/pe_records.h"

class PeTestFile {
 public:
  explicit PeTestFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  static PeTestFile from(const std::string& path);

  std::vector<uint8_t>& bytes() { return bytes_; }
  size_t size() const { return bytes_.size(); }

  template <typename T>
  T get(uint32_t offset) const {
    T value;
    memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }
  template <typename T>
  void put(uint32_t offset, T value) {
    memcpy(bytes_.data() + offset, &value, sizeof value);
  }

  uint32_t nt_offset() const { return get<uint32_t>(offsetof(pe::DosHeader, nt_offset)); }
  uint32_t file_header_offset() const { return nt_offset() + 4; }
  uint32_t optional_offset() const { return nt_offset() + offsetof(pe::NtHeaders32, optional); }
  pe::OptionalHeader32 optional() const { return get<pe::OptionalHeader32>(optional_offset()); }
  int section_count() const;
  uint32_t section_offset(int index) const;
  pe::SectionHeader section(int index) const {
    return get<pe::SectionHeader>(section_offset(index));
  }
  // File offset of the {rva, size} pair of a data directory.
  uint32_t directory_offset(pe::DataDirectoryIndex index) const;
  pe::DataDirectory directory(pe::DataDirectoryIndex index) const {
    return get<pe::DataDirectory>(directory_offset(index));
  }
  // The section holding rva in its file data, and the file offset of rva; throws when none.
  int section_of(uint32_t rva) const;
  uint32_t file_offset(uint32_t rva) const;

  // Overwrites [offset, end of the section's file data) with a non-zero byte.
  void fill_to_section_end(uint32_t rva, uint8_t value);

  std::unique_ptr<pe::PeModule> load(const std::string& name = "damaged.dll") const {
    return pe::PeModule::load(pe::ByteView(bytes_.data(), bytes_.size()), name);
  }

 private:
  std::vector<uint8_t> bytes_;
};
