// A PE32 DLL file whose headers and section table have been checked: the fields the loader
// uses, and reads of the file's bytes by RVA, for the directories it parses before mapping.
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pe_error.h"
#include "platform/pe/byte_range.h"
#include "platform/pe/pe_records.h"

namespace pe {

struct Section {
  int index;            // position in the section table, from 0
  std::string name;     // printable form of the 8-byte name
  uint32_t rva;         // start in the image
  uint32_t span;        // bytes it occupies in the image, rounded up to the section alignment
  uint32_t raw_offset;  // start of its bytes in the file
  uint32_t raw_size;    // its bytes in the file as the section table gives them
  uint32_t file_bytes;  // bytes copied from the file; the rest of the span is zero
  uint32_t characteristics;

  std::string label() const;  // "section 3 (.rsrc)"
};

// The largest image or file we load; a gauge module is far smaller, so anything bigger is a
// damaged size field.
constexpr uint32_t kMaxImageSize = 64u << 20;
constexpr uint32_t kPageSize = 0x1000;
constexpr uint32_t kImageBaseGranularity = 0x10000;  // preferred bases are multiples of this
constexpr uint32_t kMaxSections = 96;                // the format's limit

class PeFile {
 public:
  // Checks the DOS and NT headers and the section table against the file and each other;
  // throws PeError naming the first field that is wrong. `file` must outlive the result.
  static PeFile parse(ByteView file);

  ByteView file() const { return file_; }
  const FileHeader& file_header() const { return file_header_; }
  const OptionalHeader32& optional() const { return optional_; }
  const std::vector<Section>& sections() const { return sections_; }
  uint32_t image_size() const { return optional_.image_size; }

  // The directory's location, {0, 0} when the image has none.
  DataDirectory directory(DataDirectoryIndex index) const;

  // The file's bytes for [rva, rva + length) when all of them come from the file (the headers
  // or one section's file data); nullopt otherwise.
  std::optional<ByteView> bytes_at(uint32_t rva, uint32_t length) const;
  // The file's bytes from rva to the end of the headers or section holding it.
  std::optional<ByteView> bytes_from(uint32_t rva) const;

  // The zero-terminated string at rva; throws PeError naming what `describe()` returns when
  // it is not in the file's data or has no terminator there. The name is made only then.
  template <typename Describe>
  std::string_view string_at(uint32_t rva, const Describe& describe) const {
    const auto bytes = bytes_from(rva);
    if (!bytes) throw PeError(describe() + " at RVA " + hex(rva) + " is not in the file's data");
    const auto text = bytes->c_string(0);
    if (!text) throw PeError(describe() + " at RVA " + hex(rva) + " has no terminating zero");
    return *text;
  }

 private:
  ByteView file_;
  FileHeader file_header_{};
  OptionalHeader32 optional_{};
  std::vector<Section> sections_;
};

}  // namespace pe
