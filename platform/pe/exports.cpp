/*
 * Turns a PE file's export directory into a list of named exports. Names and ordinals are parallel
 * tables: the ordinal at a name's position is an index into the address table, which yields the
 * RVA. Counts and table ranges are checked before the loop, so the reads inside it can be
 * dereferenced directly. Functions exported by ordinal alone do not appear.
 */
#include "exports.h"

#include "pe_error.h"

namespace pe {
namespace {

constexpr uint32_t kMaxExports = 0x10000;  // ordinals are 16 bits

ByteView table_at(const PeFile& file, uint32_t rva, uint32_t count, uint32_t entry_size,
                  const char* what) {
  // Counts are at most 0x10000 and entries at most 4 bytes, so the product stays within 0x40000
  // and cannot wrap.
  auto bytes = file.bytes_at(rva, count * entry_size);
  if (!bytes) {
    throw PeError(std::string("export ") + what + " table at RVA " + hex(rva) + " (" +
                  std::to_string(count) + " entries) is not in the file's data");
  }
  return *bytes;
}

}  // namespace

std::vector<Export> read_exports(const PeFile& file) {
  std::vector<Export> exports;
  const DataDirectory directory = file.directory(kDirectoryExport);
  if (directory.rva == 0) return exports;
  auto header_bytes = file.bytes_at(directory.rva, sizeof(ExportDirectory));
  if (!header_bytes) {
    throw PeError("export directory at RVA " + hex(directory.rva) + " is not in the file's data");
  }
  const auto header = *header_bytes->read<ExportDirectory>(0);
  if (header.function_count > kMaxExports || header.name_count > kMaxExports) {
    throw PeError("export directory lists " + std::to_string(header.function_count) +
                  " addresses and " + std::to_string(header.name_count) + " names, at most " +
                  std::to_string(kMaxExports) + " each allowed");
  }
  const ByteView functions = table_at(file, header.functions, header.function_count, 4, "address");
  const ByteView names = table_at(file, header.names, header.name_count, 4, "name");
  const ByteView ordinals = table_at(file, header.name_ordinals, header.name_count, 2, "ordinal");
  for (uint32_t i = 0; i < header.name_count; ++i) {
    const auto label = [i] { return "export " + std::to_string(i); };
    const std::string name(
        file.string_at(*names.read<uint32_t>(4 * i), [&] { return label() + " name"; }));
    const auto named = [&] { return label() + " (" + name + ")"; };
    const uint16_t index = *ordinals.read<uint16_t>(2 * i);
    // The index comes from the file, and this test is what keeps the address read below inside its
    // table: with 3 addresses, index 3 is refused.
    if (index >= header.function_count) {
      throw PeError(named() + " has address index " + std::to_string(index) +
                    ", the address table has " + std::to_string(header.function_count) +
                    " entries");
    }
    const uint32_t rva = *functions.read<uint32_t>(4 * index);
    Export entry{name, rva, {}};
    // An address inside the export directory itself leads to a forwarder string, not to code or
    // data. With the directory at 0x2000 and size 0x100, RVA 0x2040 is a forwarder and 0x2100 is
    // not.
    if (rva >= directory.rva && rva - directory.rva < directory.size) {
      entry.forwarded_to = file.string_at(rva, [&] { return named() + " forwarder"; });
    } else if (rva == 0 || rva >= file.image_size()) {
      throw PeError(named() + " is at RVA " + hex(rva) + ", outside the image (" +
                    hex(file.image_size()) + " bytes)");
    }
    exports.push_back(std::move(entry));
  }
  return exports;
}

}  // namespace pe
