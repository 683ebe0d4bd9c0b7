/*
 * Flattens a PE file's import directory into one entry per imported function, each with the RVA of
 * the address slot to be filled later. The outer loop walks the DLL descriptors and the inner one
 * walks each DLL's name table. Neither list stores a count, so both run to a terminator, and
 * reaching the end of the available bytes first is an error. Nothing is written to the image here.
 */
#include "imports.h"

#include "pe_error.h"

namespace pe {
namespace {

constexpr uint32_t kOrdinalMask = 0xFFFF;
constexpr uint32_t kHintSize = 2;  // the hint word before each imported name

// Only these two fields decide. A descriptor with a DLL name but no address table does not end the
// list; it goes on to read_functions, which rejects it.
bool is_terminator(const ImportDescriptor& descriptor) {
  return descriptor.dll_name == 0 && descriptor.address_table == 0;
}

void read_functions(const PeFile& file, const ImportDescriptor& descriptor, uint32_t index,
                    const std::string& dll, std::vector<ImportedFunction>& imports) {
  // "import 2 (KERNEL32.dll)", made only for a message.
  const auto label = [&] { return "import " + std::to_string(index) + " (" + dll + ")"; };
  if (descriptor.address_table == 0) throw PeError(label() + " has no address table");
  // A nonzero time stamp marks a bound import, whose address table was filled with addresses ahead
  // of loading.
  const bool bound = descriptor.time_stamp != 0;
  // The lookup table is preferred because it keeps the names even when the address table holds
  // addresses. Without one, the address table doubles as the name table.
  const uint32_t names_rva =
      descriptor.lookup_table != 0 ? descriptor.lookup_table : descriptor.address_table;
  auto thunks = file.bytes_from(names_rva);
  if (!thunks) {
    throw PeError(label() + ": name table at RVA " + hex(names_rva) + " is not in the file's data");
  }
  for (uint32_t i = 0;; ++i) {
    auto thunk = thunks->read<uint32_t>(uint64_t{i} * sizeof(uint32_t));
    if (!thunk) {
      throw PeError(label() + ": name table at RVA " + hex(names_rva) +
                    " has no terminating zero inside its section");
    }
    if (*thunk == 0) break;
    // Computed in 64 bits so that it cannot wrap: a table at 0xFFFFFFFC puts slot 1 at
    // 0x100000000, which fails the range check instead of becoming 0.
    const uint64_t slot = uint64_t{descriptor.address_table} + uint64_t{i} * sizeof(uint32_t);
    if (!range_fits(slot, sizeof(uint32_t), file.image_size())) {
      throw PeError(label() + ": address-table slot " + std::to_string(i) + " at RVA " + hex(slot) +
                    " is outside the image (" + hex(file.image_size()) + " bytes)");
    }
    std::string name;
    if ((*thunk & kImportByOrdinal) != 0) {
      // An import by ordinal has no name, so its low 16 bits become one: 0x80000011 is listed as
      // "#17".
      name = "#" + std::to_string(*thunk & kOrdinalMask);
    } else {
      const auto what = [&] { return label() + " function " + std::to_string(i) + " name"; };
      if (*thunk > UINT32_MAX - kHintSize) {
        throw PeError(what() + " at RVA " + hex(*thunk) + " is not in the file's data");
      }
      // The entry points at the hint word, so for 0x3000 the name is read from 0x3002.
      name = std::string(file.string_at(*thunk + kHintSize, what));
    }
    imports.push_back(ImportedFunction{dll, name, static_cast<uint32_t>(slot), bound});
  }
}

}  // namespace

std::vector<ImportedFunction> read_imports(const PeFile& file) {
  std::vector<ImportedFunction> imports;
  const DataDirectory directory = file.directory(kDirectoryImport);
  if (directory.rva == 0) return imports;
  // The directory's size field is often loose; the list ends at an all-zero descriptor.
  auto descriptors = file.bytes_from(directory.rva);
  if (!descriptors) {
    throw PeError("import directory at RVA " + hex(directory.rva) + " is not in the file's data");
  }
  for (uint32_t index = 0;; ++index) {
    auto descriptor =
        descriptors->read<ImportDescriptor>(uint64_t{index} * sizeof(ImportDescriptor));
    if (!descriptor) {
      throw PeError("import directory at RVA " + hex(directory.rva) +
                    " has no terminating entry inside its section");
    }
    if (is_terminator(*descriptor)) break;
    const auto label = [index] { return "import " + std::to_string(index); };
    const std::string dll(
        file.string_at(descriptor->dll_name, [&] { return label() + " DLL name"; }));
    if (dll.empty()) throw PeError(label() + " has an empty DLL name");
    read_functions(file, *descriptor, index, dll, imports);
  }
  return imports;
}

}  // namespace pe
