/*
 * Decodes a resource tree held as raw bytes and looks up a resource by type and name. A Win32
 * argument first becomes a key; the lookup then follows the type key from the root and the name
 * key one level down, and picks a language entry in the directory it reaches. The tree object
 * holds nothing but its view of the bytes, so its methods can be called in any order.
 */
#include "resource_tree.h"

namespace pe {
namespace {
constexpr uint16_t kLanguageNeutral = 0;

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// "#123" names id 123, as in Win32.
std::optional<uint16_t> decimal_id(std::string_view text) {
  // A lone "#" has no digits, so it is not an id and resource_key takes it as a string name.
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  uint32_t value = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    // Tested after each digit, so value never exceeds 655359 and cannot overflow. "#65536" is
    // rejected here and ends up as a string name.
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<uint16_t>(value);
}
}  // namespace

std::optional<ResourceKey> resource_key(const char* win32_name) {
  if (win32_name == nullptr) return std::nullopt;
  const auto value = reinterpret_cast<uintptr_t>(win32_name);
  // Has to be tested before the text is read: a value below 0x10000 is an integer id, not an
  // address.
  if ((value >> 16) == 0) return ResourceKey{true, static_cast<uint16_t>(value), {}};
  std::string_view text(win32_name);
  if (auto id = decimal_id(text)) return ResourceKey{true, *id, {}};
  // The key views the caller's characters without copying them, so they must outlive it.
  return ResourceKey{false, 0, text};
}

std::optional<ResourceDirectory> ResourceTree::directory(uint32_t offset) const {
  auto directory = bytes_.read<ResourceDirectory>(offset);
  if (!directory) return std::nullopt;
  // The whole entry table has to fit, so once a directory is returned, entry() succeeds for each
  // index below its entry_count.
  const uint64_t entries_size = uint64_t{entry_count(*directory)} * sizeof(ResourceDirectoryEntry);
  if (!bytes_.contains(uint64_t{offset} + sizeof(ResourceDirectory), entries_size)) {
    return std::nullopt;
  }
  return directory;
}

std::optional<ResourceDirectoryEntry> ResourceTree::entry(uint32_t directory_offset,
                                                          uint32_t index) const {
  // The index is not compared with the directory's count; callers keep it below entry_count.
  return bytes_.read<ResourceDirectoryEntry>(uint64_t{directory_offset} +
                                             sizeof(ResourceDirectory) +
                                             uint64_t{index} * sizeof(ResourceDirectoryEntry));
}

std::optional<ByteView> ResourceTree::name_string(uint32_t offset) const {
  auto length = bytes_.read<uint16_t>(offset);
  if (!length) return std::nullopt;
  // The stored length counts 16-bit units, not bytes: a length of 9 gives an 18-byte view.
  return bytes_.slice(uint64_t{offset} + sizeof(uint16_t), uint64_t{*length} * 2);
}

std::optional<ResourceDataEntry> ResourceTree::data_entry(uint32_t offset) const {
  return bytes_.read<ResourceDataEntry>(offset);
}

bool ResourceTree::entry_matches(const ResourceDirectoryEntry& entry,
                                 const ResourceKey& key) const {
  const bool entry_is_string = (entry.name & kResourceNameIsString) != 0;
  if (key.is_id) return !entry_is_string && entry.name == key.id;
  if (!entry_is_string) return false;
  auto name = name_string(entry.name & kResourceOffsetMask);
  // Equal sizes also keep the loop below inside both strings; a key "ICON" needs a name of 8
  // bytes.
  if (!name || name->size() != key.text.size() * 2) return false;
  // Win32 compares resource names without regard to ASCII case.
  for (size_t i = 0; i < key.text.size(); ++i) {
    const uint16_t unit =
        static_cast<uint16_t>(name->data()[2 * i] | (name->data()[2 * i + 1] << 8));
    // Units above 0x7F are ruled out before the cast, which would drop the high byte and let
    // 0x0141 match 'A' (0x41).
    if (unit > 0x7F || ascii_upper(static_cast<char>(unit)) != ascii_upper(key.text[i])) {
      return false;
    }
  }
  return true;
}

std::optional<uint32_t> ResourceTree::find_subdirectory(uint32_t directory_offset,
                                                        const ResourceKey& key) const {
  auto directory = this->directory(directory_offset);
  if (!directory) return std::nullopt;
  for (uint32_t i = 0; i < entry_count(*directory); ++i) {
    auto entry = this->entry(directory_offset, i);
    if (!entry || !entry_matches(*entry, key)) continue;
    // The first matching entry decides: if it points at data, the search ends here and later
    // entries are not tried.
    if ((entry->offset & kResourceSubdirectory) == 0) return std::nullopt;
    return entry->offset & kResourceOffsetMask;
  }
  return std::nullopt;
}

std::optional<uint32_t> ResourceTree::find(const ResourceKey& type, const ResourceKey& name) const {
  auto names = find_subdirectory(0, type);
  if (!names) return std::nullopt;
  auto languages = find_subdirectory(*names, name);
  if (!languages) return std::nullopt;
  auto directory = this->directory(*languages);
  if (!directory) return std::nullopt;
  std::optional<uint32_t> chosen;
  for (uint32_t i = 0; i < entry_count(*directory); ++i) {
    auto entry = this->entry(*languages, i);
    if (!entry || (entry->offset & kResourceSubdirectory) != 0 ||
        (entry->name & kResourceNameIsString) != 0) {
      continue;
    }
    // The first usable entry stands until a neutral one replaces it: languages 1033, 0, 2057 give
    // the entry for 0, and 1033, 2057 give 1033. The subdirectory bit is known to be clear, so the
    // offset needs no mask.
    if (!chosen || entry->name == kLanguageNeutral) chosen = entry->offset;
    if (entry->name == kLanguageNeutral) break;
  }
  // If the chosen record does not fit in the data, the lookup fails; no other language is tried.
  if (chosen && !data_entry(*chosen)) return std::nullopt;
  return chosen;
}

}  // namespace pe
