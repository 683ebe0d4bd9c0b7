// Reading a PE resource directory: the three-level tree of type, name and language whose
// leaves describe each resource's bytes. Offsets inside the tree count from its start; every
// read is range-checked, and a malformed part reads as absent.
#pragma once

#include <stdint.h>

#include <optional>

#include "byte_range.h"
#include "pe_records.h"

namespace pe {

// The levels of the tree: a type directory at the root, a name directory per type, a
// language directory per name, whose entries point at ResourceDataEntry records.
constexpr int kResourceLevels = 3;

// A resource type or name as Win32 passes it: an integer id, or a string.
struct ResourceKey {
  bool is_id = true;
  uint16_t id = 0;
  std::string_view text;
};

// The key a Win32 name argument stands for: a MAKEINTRESOURCE value, "#123" for id 123, or a
// string; nullopt for a null pointer.
std::optional<ResourceKey> resource_key(const char* win32_name);

class ResourceTree {
 public:
  explicit ResourceTree(ByteView directory) : bytes_(directory) {}

  std::optional<ResourceDirectory> directory(uint32_t offset) const;
  uint32_t entry_count(const ResourceDirectory& directory) const {
    return uint32_t{directory.named_count} + directory.id_count;
  }
  // Entry `index` of the directory at `directory_offset`.
  std::optional<ResourceDirectoryEntry> entry(uint32_t directory_offset, uint32_t index) const;
  // The UTF-16 characters of a string name, at a string offset taken from an entry.
  std::optional<ByteView> name_string(uint32_t offset) const;
  std::optional<ResourceDataEntry> data_entry(uint32_t offset) const;

  bool entry_matches(const ResourceDirectoryEntry& entry, const ResourceKey& key) const;

  // Offset of the data entry of the resource with this type and name, in the language-neutral
  // version when there is one, else the first language listed.
  std::optional<uint32_t> find(const ResourceKey& type, const ResourceKey& name) const;

  ByteView bytes() const { return bytes_; }

 private:
  // The subdirectory of the entry matching key, or nullopt.
  std::optional<uint32_t> find_subdirectory(uint32_t directory_offset,
                                            const ResourceKey& key) const;

  ByteView bytes_;
};

}  // namespace pe
