/*
 * Walks a PE file's resource tree depth first from its root and throws at the first part that
 * breaks the layout. ResourceTree does the bounded reads, while the walker adds the rules on
 * shape: what an entry at a given level may point at, that no directory is reached twice, and that
 * resource bytes lie inside the image. The walker keeps the directory offsets seen so far and the
 * trail of entries down to the current point, from which the error messages are built. A file with
 * an empty resource directory passes without a walk.
 */
#include "resource_check.h"

#include <set>

#include "pe_error.h"
#include "platform/pe/resource_tree.h"

namespace pe {
namespace {

const char* const kLevelNames[kResourceLevels] = {"type", "name", "language"};

// Good for one walk: visited_ is never cleared, so a second walk from the root on the same object
// would throw.
class ResourceWalk {
 public:
  ResourceWalk(const PeFile& file, ByteView bytes) : file_(file), tree_(bytes) {}

  // The directory at `offset`, reached through the first `level` entries of the trail.
  void directory(uint32_t offset, int level) {
    // Recorded before the descent, so an entry that points back at an ancestor is caught. Two
    // parents sharing one directory are refused as well.
    if (!visited_.insert(offset).second) {
      throw PeError(where(level) + "resource directory at offset " + hex(offset) +
                    " is reached a second time (the tree loops)");
    }
    auto directory = tree_.directory(offset);
    if (!directory) {
      throw PeError(where(level) + "resource directory at offset " + hex(offset) +
                    " runs past the end of the resource data (" + hex(tree_.bytes().size()) +
                    " bytes)");
    }
    for (uint32_t i = 0; i < tree_.entry_count(*directory); ++i) {
      const ResourceDirectoryEntry entry = *tree_.entry(offset, i);
      // Must come before the entry joins the trail, because path() reads the names on the trail
      // without checking them again.
      check_name(entry);
      trail_[level] = entry;
      const bool is_directory = (entry.offset & kResourceSubdirectory) != 0;
      const uint32_t target = entry.offset & kResourceOffsetMask;
      // Levels 0 and 1 must lead to directories and level 2 to data, so the recursion is at most
      // three calls deep whatever the file holds.
      if (level + 1 < kResourceLevels) {
        if (!is_directory) {
          throw PeError("resource " + path(level + 1) + " points at data; a " + kLevelNames[level] +
                        " entry must point at a directory");
        }
        this->directory(target, level + 1);
      } else {
        if (is_directory) {
          throw PeError("resource " + path(level + 1) +
                        " points at a directory; the tree has only three levels");
        }
        data(target);
      }
    }
  }

 private:
  // "type 10, name \"SND_CLICK\"": the first `depth` entries of the trail, for messages.
  std::string path(int depth) const {
    std::string text;
    for (int level = 0; level < depth; ++level) {
      text += (level == 0 ? "" : ", ") + std::string(kLevelNames[level]) + " " +
              entry_name(trail_[level]);
    }
    return text;
  }

  std::string where(int depth) const {
    return depth == 0 ? std::string() : "resource " + path(depth) + ": ";
  }

  void check_name(const ResourceDirectoryEntry& entry) const {
    if ((entry.name & kResourceNameIsString) == 0) return;
    const uint32_t offset = entry.name & kResourceOffsetMask;
    if (!tree_.name_string(offset)) {
      throw PeError("resource name at offset " + hex(offset) +
                    " runs past the end of the resource data (" + hex(tree_.bytes().size()) +
                    " bytes)");
    }
  }

  // The entry's id, or its string name quoted; the name has passed check_name.
  std::string entry_name(const ResourceDirectoryEntry& entry) const {
    if ((entry.name & kResourceNameIsString) == 0) return std::to_string(entry.name);
    const ByteView text = *tree_.name_string(entry.name & kResourceOffsetMask);
    std::string name = "\"";
    // Joins two little-endian bytes into one UTF-16 unit. Units outside printable ASCII become
    // '?', so 0x00E9 shows as '?' and messages stay plain text.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
      const unsigned unit = text.data()[i] | (text.data()[i + 1] << 8);
      name += (unit >= 0x20 && unit < 0x7F) ? static_cast<char>(unit) : '?';
    }
    return name + "\"";
  }

  void data(uint32_t offset) {
    auto entry = tree_.data_entry(offset);
    if (!entry) {
      throw PeError("resource " + path(kResourceLevels) + ": data entry at offset " + hex(offset) +
                    " runs past the end of the resource data (" + hex(tree_.bytes().size()) +
                    " bytes)");
    }
    // data_rva is an RVA, not a tree offset like the others here, so it is measured against the
    // image and not the resource data.
    if (!range_fits(entry->data_rva, entry->size, file_.image_size())) {
      throw PeError("resource " + path(kResourceLevels) + " at RVA " + hex(entry->data_rva) +
                    " ends at " + hex(uint64_t{entry->data_rva} + entry->size) + ", image is " +
                    hex(file_.image_size()) + " bytes");
    }
  }

  // Held by reference, so the PeFile must outlive the walk.
  const PeFile& file_;
  ResourceTree tree_;
  std::set<uint32_t> visited_;
  // The entries that led to the part being checked, one per level.
  ResourceDirectoryEntry trail_[kResourceLevels] = {};
};

}  // namespace

void check_resources(const PeFile& file) {
  const DataDirectory directory = file.directory(kDirectoryResource);
  if (directory.size == 0) return;
  auto bytes = file.bytes_at(directory.rva, directory.size);
  if (!bytes) {
    throw PeError("resource directory at RVA " + hex(directory.rva) + " (" + hex(directory.size) +
                  " bytes) is not in the file's data");
  }
  ResourceWalk(file, *bytes).directory(0, 0);
}

}  // namespace pe
