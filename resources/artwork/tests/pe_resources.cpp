/*
 * Finds the resources of a PE32 image from its raw bytes, without loading it. read_pe_resources
 * follows the headers to the section table and the resource directory, then hands over to Walk,
 * which descends the type, name and language levels and collects one PeResource per leaf. Reader
 * checks the bounds of each field it reads and names the field in the exception. Two kinds of
 * address meet here: offsets inside the tree count from its root, while the data of a leaf is
 * given as an RVA that must be translated through the sections.
 */
#include "pe_resources.h"

#include <stdexcept>

namespace {

constexpr uint32_t kPeHeaderOffsetField = 0x3c;
constexpr uint16_t kPe32Magic = 0x10b;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kSubdirectoryBit = 0x80000000u;
constexpr uint32_t kNamedBit = 0x80000000u;
constexpr int kTreeLevels = 3;  // type, name, language

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  // The sum is made in 64 bits, so 32-bit offsets and sizes taken from the file cannot wrap round
  // and pass the check.
  void need(uint64_t at, uint64_t size, const char* what) const {
    if (at + size > bytes_.size()) {
      throw std::runtime_error(std::string(what) + " at " + std::to_string(at) +
                               " runs past the end of the file");
    }
  }
  uint16_t u16(uint64_t at, const char* what) const {
    need(at, 2, what);
    return uint16_t(bytes_[at] | bytes_[at + 1] << 8);
  }
  uint32_t u32(uint64_t at, const char* what) const {
    need(at, 4, what);
    return uint32_t(bytes_[at]) | uint32_t(bytes_[at + 1]) << 8 | uint32_t(bytes_[at + 2]) << 16 |
           uint32_t(bytes_[at + 3]) << 24;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  // A reference only: the image must outlive the Reader and the Walk that refers to it.
  const std::vector<uint8_t>& bytes_;
};

struct Section {
  uint32_t virtual_address, virtual_size, raw_offset, raw_size;
};

struct Walk {
  const Reader& file;
  std::vector<Section> sections;
  uint64_t root;  // file offset of the resource directory
  std::vector<PeResource> found;

  // Translates an RVA into a file offset. With a section at address 0x1000, file offset 0x400 and
  // file size 0x200, RVA 0x1010 becomes 0x410. The file size is the limit, because bytes beyond it
  // exist in memory only.
  uint64_t file_offset(uint32_t rva) const {
    for (const Section& s : sections) {
      if (rva >= s.virtual_address && rva - s.virtual_address < s.raw_size) {
        return uint64_t(s.raw_offset) + (rva - s.virtual_address);
      }
    }
    throw std::runtime_error("resource data RVA " + std::to_string(rva) + " is in no section");
  }

  // A name is a 16-bit length followed by that many UTF-16 units, with no terminator. Units
  // outside ASCII become '?', so two different names can read alike.
  std::string name_at(uint32_t offset) const {
    const uint64_t at = root + offset;
    const uint16_t length = file.u16(at, "resource name length");
    std::string name;
    for (uint16_t i = 0; i < length; ++i) {
      const uint16_t unit = file.u16(at + 2 + 2u * i, "resource name");
      name.push_back(unit < 0x80 ? char(unit) : '?');
    }
    return name;
  }

  // The path is passed by value and holds what the levels above have set, so sibling entries do
  // not affect each other. The level limit also ends the recursion if a directory points back to
  // itself or to a parent.
  void directory(uint32_t offset, int level, PeResource path) {
    if (level >= kTreeLevels) throw std::runtime_error("resource tree deeper than three levels");
    const uint64_t at = root + offset;
    const uint32_t entries =
        uint32_t(file.u16(at + 12, "named entry count")) + file.u16(at + 14, "id entry count");
    for (uint32_t i = 0; i < entries; ++i) {
      // Entries of 8 bytes follow the 16-byte directory header, named ones first, so both kinds
      // are read in one loop.
      const uint64_t entry = at + 16 + 8u * i;
      const uint32_t key = file.u32(entry, "resource entry name");
      const uint32_t target = file.u32(entry + 4, "resource entry offset");
      PeResource next = path;
      const bool named = (key & kNamedBit) != 0;
      if (level == 0) {
        next.type_id = named ? 0 : key;
        next.type_name = named ? name_at(key & ~kNamedBit) : "";
      } else if (level == 1) {
        next.id = named ? 0 : key;
        next.name = named ? name_at(key & ~kNamedBit) : "";
      } else {
        next.language = uint16_t(key);
      }
      if ((target & kSubdirectoryBit) != 0) {
        directory(target & ~kSubdirectoryBit, level + 1, next);
        continue;
      }
      if (level != kTreeLevels - 1)
        throw std::runtime_error("resource leaf above the language level");
      // The target counts from the root, but the address stored in the data entry is an RVA and
      // needs file_offset.
      const uint64_t data_entry = root + target;
      const uint32_t rva = file.u32(data_entry, "resource data RVA");
      const uint32_t size = file.u32(data_entry + 4, "resource data size");
      const uint64_t data_at = file_offset(rva);
      // Must come before the copy, which takes iterators without checking them.
      file.need(data_at, size, "resource data");
      next.data.assign(file.bytes().begin() + long(data_at),
                       file.bytes().begin() + long(data_at + size));
      found.push_back(std::move(next));
    }
  }
};

}  // namespace

std::vector<PeResource> read_pe_resources(const std::vector<uint8_t>& image) {
  const Reader file(image);
  if (file.u16(0, "DOS signature") != 0x5a4d) throw std::runtime_error("no MZ signature");
  const uint32_t pe = file.u32(kPeHeaderOffsetField, "PE header offset");
  if (file.u32(pe, "PE signature") != 0x00004550) throw std::runtime_error("no PE signature");
  const uint64_t coff = uint64_t(pe) + 4;
  const uint16_t section_count = file.u16(coff + 2, "section count");
  const uint16_t optional_size = file.u16(coff + 16, "optional header size");
  const uint64_t optional = coff + 20;
  if (file.u16(optional, "optional header magic") != kPe32Magic)
    throw std::runtime_error("not a PE32 image");
  const uint32_t directory_count = file.u32(optional + 92, "data directory count");
  if (directory_count <= kResourceDirectoryIndex) throw std::runtime_error("no resource directory");
  // The directories start 96 bytes into a PE32 optional header and take 8 bytes each, so this
  // field is at 96 + 16 = 112.
  const uint32_t resource_rva =
      file.u32(optional + 96 + 8 * kResourceDirectoryIndex, "resource directory RVA");
  if (resource_rva == 0) return {};

  Walk walk{file, {}, 0, {}};
  // The section table starts where the optional header ends by its stated size, which depends on
  // the number of data directories.
  const uint64_t section_table = optional + optional_size;
  for (uint16_t i = 0; i < section_count; ++i) {
    const uint64_t s = section_table + uint64_t(kSectionHeaderSize) * i;
    walk.sections.push_back({file.u32(s + 12, "section address"), file.u32(s + 8, "section size"),
                             file.u32(s + 20, "section file offset"),
                             file.u32(s + 16, "section file size")});
  }
  // Needs the sections filled in, as file_offset searches them.
  walk.root = walk.file_offset(resource_rva);
  walk.directory(0, 0, PeResource{});
  return walk.found;
}
