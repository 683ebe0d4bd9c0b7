/*
 * Walks a PE file's resource tree from its root and throws a PeError at the first thing that is
 * out of place. The walk descends through type, name and language directories, building a readable
 * path on the way so that an error can say which resource it concerns. At the language level it
 * checks that each data entry's bytes lie inside the image. Nothing is returned or changed; coming
 * back without an exception is the result.
 */
#include "resource_check.h"

#include <set>

#include "pe_error.h"
#include "platform/resource_tree.h"

namespace pe {
namespace {

const char* const kLevelNames[kResourceLevels] = {"type", "name", "language"};

// One object serves one walk, because visited_ is never cleared: starting again at the root would
// be reported as a loop. It holds a reference to the file, which must outlive it.
class ResourceWalk {
 public:
  ResourceWalk(const PeFile& file, ByteView bytes) : file_(file), tree_(bytes) {}

  // Checks the directory at this offset and everything below it. The level runs from 0 to 2 and
  // also picks the word from kLevelNames; the path is empty only at the root.
  void directory(uint32_t offset, int level, const std::string& path) {
    // Each directory may be reached once, so one shared by two entries is refused as well as a
    // true loop. This also keeps the work bounded by the number of distinct directories.
    if (!visited_.insert(offset).second) {
      throw PeError(where(path) + "resource directory at offset " + hex(offset) +
                    " is reached a second time (the tree loops)");
    }
    auto directory = tree_.directory(offset);
    if (!directory) {
      throw PeError(where(path) + "resource directory at offset " + hex(offset) +
                    " runs past the end of the resource data (" + hex(tree_.bytes().size()) +
                    " bytes)");
    }
    for (uint32_t i = 0; i < tree_.entry_count(*directory); ++i) {
      const ResourceDirectoryEntry entry = *tree_.entry(offset, i);
      // The path grows by one part per level, for example: type 10, name "GREETING", language
      // 1033.
      const std::string entry_path =
          path + (path.empty() ? "" : ", ") + kLevelNames[level] + " " + entry_name(entry);
      // One field holds both the offset and the flag that tells a subdirectory from data, so the
      // flag must be masked off before the offset is used.
      const bool is_directory = (entry.offset & kResourceSubdirectory) != 0;
      const uint32_t target = entry.offset & kResourceOffsetMask;
      if (level + 1 < kResourceLevels) {
        if (!is_directory) {
          throw PeError("resource " + entry_path + " points at data; a " + kLevelNames[level] +
                        " entry must point at a directory");
        }
        // The local variable named directory hides the method, hence the explicit this.
        this->directory(target, level + 1, entry_path);
      } else {
        if (is_directory) {
          throw PeError("resource " + entry_path +
                        " points at a directory; the tree has only three levels");
        }
        data(target, entry_path);
      }
    }
  }

 private:
  std::string where(const std::string& path) {
    return path.empty() ? std::string() : "resource " + path + ": ";
  }

  // Gives an integer id in decimal, or a string name in quotes.
  std::string entry_name(const ResourceDirectoryEntry& entry) {
    if ((entry.name & kResourceNameIsString) == 0) return std::to_string(entry.name);
    const uint32_t offset = entry.name & kResourceOffsetMask;
    auto text = tree_.name_string(offset);
    if (!text) {
      throw PeError("resource name at offset " + hex(offset) +
                    " runs past the end of the resource data (" + hex(tree_.bytes().size()) +
                    " bytes)");
    }
    std::string name = "\"";
    // The name is UTF-16 with the low byte first: 41 00 becomes 'A'. Units outside printable ASCII
    // become '?', so error messages stay plain text.
    for (size_t i = 0; i + 1 < text->size(); i += 2) {
      const unsigned unit = text->data()[i] | (text->data()[i + 1] << 8);
      name += (unit >= 0x20 && unit < 0x7F) ? static_cast<char>(unit) : '?';
    }
    return name + "\"";
  }

  void data(uint32_t offset, const std::string& path) {
    auto entry = tree_.data_entry(offset);
    if (!entry) {
      throw PeError("resource " + path + ": data entry at offset " + hex(offset) +
                    " runs past the end of the resource data (" + hex(tree_.bytes().size()) +
                    " bytes)");
    }
    // Unlike the offsets in the tree, data_rva counts from the start of the image, so it is
    // compared with the image size and not the size of the resource data.
    if (!range_fits(entry->data_rva, entry->size, file_.image_size())) {
      throw PeError("resource " + path + " at RVA " + hex(entry->data_rva) + " ends at " +
                    hex(uint64_t{entry->data_rva} + entry->size) + ", image is " +
                    hex(file_.image_size()) + " bytes");
    }
  }

  const PeFile& file_;
  ResourceTree tree_;
  std::set<uint32_t> visited_;
};

}  // namespace

void check_resources(const PeFile& file) {
  const DataDirectory directory = file.directory(kDirectoryResource);
  // A file without resources is valid and passes.
  if (directory.size == 0) return;
  auto bytes = file.bytes_at(directory.rva, directory.size);
  if (!bytes) {
    throw PeError("resource directory at RVA " + hex(directory.rva) + " (" + hex(directory.size) +
                  " bytes) is not in the file's data");
  }
  // Offsets within the tree count from the start of the resource data, so the root directory is at
  // 0.
  ResourceWalk(file, *bytes).directory(0, 0, "");
}

}  // namespace pe
