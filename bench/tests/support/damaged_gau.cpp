/*
 * Keeps the whole module file in memory, finds the bytes of a bitmap or a mouse record in it,
 * overwrites them in place and writes the result to a temporary folder. Bitmaps are found through
 * the resource directory, mouse records through the addresses they get when the module is loaded.
 * The edits work on the same buffer without changing its length, so they add up, and each lookup
 * parses the buffer as earlier edits left it: a renamed bitmap must afterwards be asked for by its
 * new id. Nothing reaches the disk until write() is called.
 */
#include "damaged_gau.h"

#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "bench/host/element_access.h"
#include "bench/host/gau_module.h"
#include "platform/pe/pe_file.h"
#include "platform/pe/resource_tree.h"

namespace {

constexpr uint16_t kResourceTypeBitmap = 2;
constexpr size_t kWidthOffset = 4;  // in BITMAPINFOHEADER, after its size

std::runtime_error no_bitmap(uint32_t id) {
  return std::runtime_error("corvane.gau has no bitmap " + std::to_string(id));
}

// The resource directory's bytes inside the file, and their offset in it.
struct ResourceBytes {
  pe::ResourceTree tree;
  // Offsets in the tree count from the start of the resource directory; adding this makes them
  // offsets in the file.
  uint32_t file_offset;
};

// Fills the caller's `file` as well, for looking up addresses later. The view points into `bytes`,
// which is why subtracting its start gives a file offset, and why the buffer must not be resized
// while the result is in use.
ResourceBytes resource_bytes(const std::vector<uint8_t>& bytes, pe::PeFile& file) {
  file = pe::PeFile::parse(pe::ByteView(bytes.data(), bytes.size()));
  const pe::DataDirectory directory = file.directory(pe::kDirectoryResource);
  const auto view = file.bytes_at(directory.rva, directory.size);
  if (!view) throw std::runtime_error("corvane.gau's resource directory is not in the file");
  return {pe::ResourceTree(*view), static_cast<uint32_t>(view->data() - bytes.data())};
}

// The offset of the directory that the entry with integer name `id` points at.
std::optional<uint32_t> subdirectory(const pe::ResourceTree& tree, uint32_t directory,
                                     uint32_t id) {
  for (uint32_t i = 0; i < tree.entry_count(*tree.directory(directory)); ++i) {
    const pe::ResourceDirectoryEntry entry = *tree.entry(directory, i);
    // An entry's offset field carries a flag saying that it leads to a further directory. Entries
    // without it are passed over, and the flag is masked off to leave the plain offset.
    if (entry.name == id && (entry.offset & pe::kResourceSubdirectory) != 0) {
      return entry.offset & pe::kResourceOffsetMask;
    }
  }
  return std::nullopt;
}

}  // namespace

DamagedGau::DamagedGau() {
  std::ifstream in(CORVANE_GAU_PATH, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(in), {});
  if (bytes_.empty()) throw std::runtime_error(std::string("cannot read ") + CORVANE_GAU_PATH);
  // mkdtemp replaces the X's in the string itself, so the pattern must be writable and afterwards
  // holds the folder's real name.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "corvane-damaged-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder");
  folder_ = pattern;
}

// The written file goes with the folder, so the object must outlive every use of the path from
// write().
DamagedGau::~DamagedGau() { std::filesystem::remove_all(folder_); }

uint32_t DamagedGau::bitmap_entry_offset(uint32_t id) const {
  pe::PeFile file;
  const ResourceBytes resources = resource_bytes(bytes_, file);
  const pe::ResourceTree& tree = resources.tree;
  // Offset 0 is the root directory, never a subdirectory of it, so 0 can stand for "no bitmaps".
  const uint32_t names = subdirectory(tree, 0, kResourceTypeBitmap).value_or(0);
  if (names == 0) throw no_bitmap(id);
  for (uint32_t i = 0; i < tree.entry_count(*tree.directory(names)); ++i) {
    if (tree.entry(names, i)->name == id) {
      // The entries follow the directory's header as an array: with a 16-byte header and 8-byte
      // entries, i = 2 lies 32 bytes past the directory's start.
      return resources.file_offset + names + sizeof(pe::ResourceDirectory) +
             i * sizeof(pe::ResourceDirectoryEntry);
    }
  }
  throw no_bitmap(id);
}

uint32_t DamagedGau::bitmap_data_offset(uint32_t id) const {
  pe::PeFile file;
  const ResourceBytes resources = resource_bytes(bytes_, file);
  const auto entry =
      resources.tree.find({true, kResourceTypeBitmap, {}}, {true, static_cast<uint16_t>(id), {}});
  if (!entry) throw no_bitmap(id);
  const pe::ResourceDataEntry data = *resources.tree.data_entry(*entry);
  // The data entry gives an address in the loaded image, not an offset in the directory, so the
  // file's sections must translate it.
  const auto view = file.bytes_at(data.data_rva, data.size);
  if (!view) throw no_bitmap(id);
  return static_cast<uint32_t>(view->data() - bytes_.data());
}

// The id is the entry's first field. The entry keeps its place and still leads to the same bitmap.
void DamagedGau::rename_bitmap(uint32_t id, uint32_t new_id) {
  const uint32_t offset = bitmap_entry_offset(id);
  memcpy(bytes_.data() + offset, &new_id, sizeof new_id);
}

void DamagedGau::set_bitmap_width(uint32_t id, int32_t width) {
  memcpy(bytes_.data() + bitmap_data_offset(id) + kWidthOffset, &width, sizeof width);
}

// The size is the header's first field, so no offset is added.
void DamagedGau::set_bitmap_header_size(uint32_t id, uint32_t header_size) {
  memcpy(bytes_.data() + bitmap_data_offset(id), &header_size, sizeof header_size);
}

void DamagedGau::clear_action_flags(const std::string& gauge) {
  pe::PeFile file = pe::PeFile::parse(pe::ByteView(bytes_.data(), bytes_.size()));
  // Where the loader puts each record of the file: the image's addresses less its base are
  // the records' addresses in the file's sections.
  const std::unique_ptr<host::LoadedModule> module = host::load_gau_module(CORVANE_GAU_PATH);
  // The module is loaded only to learn where the records lie; the flags are cleared in bytes_, not
  // in the loaded copy.
  const auto base = reinterpret_cast<uintptr_t>(module->instance_handle());
  const GaugeHeader* header = host::find_gauge(*module->linkage(), gauge);
  if (!header) throw std::runtime_error("corvane.gau has no gauge " + gauge);
  for (const MouseRect* entry = header->mouse_table; entry->rect_type != kMouseEndOfTable;
       ++entry) {
    if (entry->rect_type != kMouseAction) continue;
    const auto rva = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&entry->mouse_flags) - base);
    const auto flags = file.bytes_at(rva, sizeof entry->mouse_flags);
    if (!flags)
      throw std::runtime_error("corvane.gau holds " + gauge + "'s mouse table in no section");
    // The view is read-only, so its position is turned into an index and the write goes through
    // bytes_.
    memset(bytes_.data() + (flags->data() - bytes_.data()), 0, sizeof entry->mouse_flags);
  }
}

std::string DamagedGau::write() const {
  const std::filesystem::path path = folder_ / "corvane.gau";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()),
            static_cast<std::streamsize>(bytes_.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}
