/*
 * Builds a small PE32 DLL in memory whose only section is a resource tree of raw data. The section
 * is laid out first, because the headers need its final size; the headers are then written into a
 * zero-filled file and the section is copied in behind them. Inside the tree, links between
 * directories are offsets from the section's start, while data entries hold RVAs in the loaded
 * image.
 */
#include "resource_dll.h"

#include <string.h>

#include <map>

#include "platform/pe/pe_records.h"

namespace {

constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kHeadersSize = 0x200;              // one file-alignment unit holds them all
constexpr uint32_t kResourceRva = kSectionAlignment;  // the section right after the headers
constexpr uint32_t kImageBase = 0x10000000;
constexpr uint32_t kRawDataType = 10;              // RT_RCDATA
constexpr uint32_t kInitializedData = 0x00000040;  // section characteristics bit
constexpr uint16_t kSubsystemWindowsGui = 2;

// Rounds up to a multiple: with 0x200, 0x201 becomes 0x400 and 0x200 stays. The alignment must not
// be zero.
uint32_t align(uint32_t value, uint32_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

template <typename T>
void put(std::vector<uint8_t>& out, uint32_t offset, const T& value) {
  memcpy(out.data() + offset, &value, sizeof value);
}

// The .rsrc section's bytes; resource data entries give RVAs from kResourceRva.
std::vector<uint8_t> resource_section(const std::vector<RawDataResource>& resources) {
  // Resources sharing a name become languages of one entry. The map also sorts the names, the
  // order the format wants for named entries, while languages keep the order of the input.
  std::map<std::string, std::vector<const RawDataResource*>> by_name;
  for (const RawDataResource& resource : resources) by_name[resource.name].push_back(&resource);

  const auto directory_size = [](size_t entries) {
    return static_cast<uint32_t>(sizeof(pe::ResourceDirectory) +
                                 entries * sizeof(pe::ResourceDirectoryEntry));
  };
  // Directories first, then data entries, then name strings, then the data.
  const uint32_t names_directory = directory_size(1);
  // This first pass only assigns offsets. For one resource named "AB", the root takes 0 to 24, the
  // name directory 24 to 48, its language directory 48 to 72, the data entry 72 to 88, and the
  // string 88 to 94, rounded up to 96.
  uint32_t at = names_directory + directory_size(by_name.size());
  std::map<std::string, uint32_t> language_directories;
  for (const auto& [name, languages] : by_name) {
    language_directories[name] = at;
    at += directory_size(languages.size());
  }
  const uint32_t data_entries = at;
  at += static_cast<uint32_t>(resources.size() * sizeof(pe::ResourceDataEntry));
  std::map<std::string, uint32_t> strings;
  for (const auto& [name, languages] : by_name) {
    strings[name] = at;
    // A string is a 16-bit length followed by two bytes for each character, without a terminator.
    at = align(at + 2 + 2 * static_cast<uint32_t>(name.size()), 4);
  }
  std::vector<uint8_t> out(at);

  // Works by offset and looks up the buffer on each call, so it stays valid when out is
  // reallocated as data is appended.
  const auto put_directory = [&](uint32_t offset, size_t named, size_t ids) {
    pe::ResourceDirectory directory{};
    directory.named_count = static_cast<uint16_t>(named);
    directory.id_count = static_cast<uint16_t>(ids);
    put(out, offset, directory);
  };
  const auto put_entry = [&](uint32_t directory, size_t index, uint32_t name, uint32_t offset) {
    put(out, directory + sizeof(pe::ResourceDirectory) + index * sizeof(pe::ResourceDirectoryEntry),
        pe::ResourceDirectoryEntry{name, offset});
  };

  put_directory(0, 0, 1);
  // The high bit of the offset marks a link to another directory rather than to a data entry.
  put_entry(0, 0, kRawDataType, pe::kResourceSubdirectory | names_directory);
  put_directory(names_directory, by_name.size(), 0);
  size_t name_index = 0;
  // Runs on across all names, so the data entries fill their reserved block one after another.
  uint32_t data_entry = data_entries;
  for (const auto& [name, languages] : by_name) {
    const uint32_t string = strings[name];
    put(out, string, static_cast<uint16_t>(name.size()));
    for (size_t i = 0; i < name.size(); ++i) {
      // Widens each char to a UTF-16 unit, which is right for ASCII names.
      put(out, static_cast<uint32_t>(string + 2 + 2 * i), static_cast<uint16_t>(name[i]));
    }
    const uint32_t languages_at = language_directories[name];
    put_entry(names_directory, name_index++, pe::kResourceNameIsString | string,
              pe::kResourceSubdirectory | languages_at);
    put_directory(languages_at, 0, languages.size());
    for (size_t i = 0; i < languages.size(); ++i) {
      const RawDataResource& resource = *languages[i];
      // Data is appended behind the reserved part, with zero bytes filling the gap to the next
      // multiple of 8. In the "AB" example it starts at 96, so its RVA is 0x1060.
      const uint32_t data = align(static_cast<uint32_t>(out.size()), 8);
      out.resize(data);
      out.insert(out.end(), resource.bytes.begin(), resource.bytes.end());
      put(out, data_entry,
          pe::ResourceDataEntry{kResourceRva + data, static_cast<uint32_t>(resource.bytes.size()),
                                0, 0});
      // No subdirectory bit here: this link ends at a data entry.
      put_entry(languages_at, i, resource.language, data_entry);
      data_entry += sizeof(pe::ResourceDataEntry);
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> resource_dll(const std::vector<RawDataResource>& resources) {
  const std::vector<uint8_t> section = resource_section(resources);
  const uint32_t section_size = static_cast<uint32_t>(section.size());
  // The file holds whole alignment units, but the headers below record the unpadded size as the
  // virtual size. A 96-byte section gives a raw size of 0x200, a file of 0x400 bytes and an image
  // size of 0x2000.
  const uint32_t raw_size = align(section_size, kFileAlignment);
  std::vector<uint8_t> file(kHeadersSize + raw_size);

  pe::DosHeader dos{};
  dos.magic = pe::kDosMagic;
  dos.nt_offset = sizeof(pe::DosHeader);
  put(file, 0, dos);

  pe::NtHeaders32 nt{};
  nt.signature = pe::kNtSignature;
  nt.file.machine = pe::kMachineI386;
  nt.file.section_count = 1;
  nt.file.optional_header_size = sizeof(pe::OptionalHeader32);
  // The file has no relocation data and says so, which ties the image to kImageBase.
  nt.file.characteristics = pe::kFileExecutableImage | pe::kFileDll | pe::kFileRelocsStripped;
  pe::OptionalHeader32& optional = nt.optional;
  optional.magic = pe::kOptionalMagicPe32;
  optional.image_base = kImageBase;
  optional.section_alignment = kSectionAlignment;
  optional.file_alignment = kFileAlignment;
  optional.image_size = kResourceRva + align(section_size, kSectionAlignment);
  optional.headers_size = kHeadersSize;
  optional.subsystem = kSubsystemWindowsGui;
  optional.data_directory_count = pe::kMaxDataDirectories;
  optional.data_directories[pe::kDirectoryResource] = {kResourceRva, section_size};
  put(file, dos.nt_offset, nt);

  pe::SectionHeader header{};
  // Copies five characters without a terminator; the rest of the field is already zero.
  memcpy(header.name, ".rsrc", 5);
  header.virtual_size = section_size;
  header.virtual_address = kResourceRva;
  header.raw_size = raw_size;
  header.raw_offset = kHeadersSize;
  header.characteristics = kInitializedData | pe::kSectionMemRead;
  // The section table belongs directly after the optional header, where optional_header_size leads
  // a reader.
  put(file, dos.nt_offset + sizeof(pe::NtHeaders32), header);

  memcpy(file.data() + kHeadersSize, section.data(), section.size());
  return file;
}
