/*
 * Turns the raw bytes of a DLL into a PeFile, or throws at the first field that fails a check.
 * Parsing follows the file's own links: the DOS header's offset leads to the NT headers, and the
 * declared optional header size leads to the section table. Directories and the entry point come
 * last, tested against the image size and sections already accepted. The order matters, because
 * later steps divide, index and subtract with values that earlier steps have bounded. Afterwards
 * an RVA is translated into file bytes through the stored section list.
 */
#include "pe_file.h"

#include <string.h>

#include <algorithm>

#include "pe_error.h"

namespace pe {
namespace {

// The signature and file header together, 4 + 20 = 24 bytes; the optional header starts this far
// after the NT offset.
constexpr uint32_t kNtFixedSize = sizeof(uint32_t) + sizeof(FileHeader);

// Subtracting 1 flips the lowest set bit and those below it, so the AND is zero only for a single
// set bit. Zero needs its own test, and rejecting it also keeps the later divisions by an
// alignment defined.
bool is_power_of_two(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// The sum is 64-bit, so a value near the 32-bit limit does not wrap to a small one. For example,
// 0x1234 aligned to 0x1000 gives 0x2000, while 0x2000 stays as it is. The alignment must not be
// zero.
uint64_t align_up(uint64_t value, uint32_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Stops at the first zero or after eight characters, since a full-length name has no terminator.
// Bytes outside printable ASCII become '?', so a damaged name cannot garble an error message.
std::string printable_name(const char (&raw)[8]) {
  std::string name;
  for (char c : raw) {
    if (c == '\0') break;
    name += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return name;
}

FileHeader read_file_header(ByteView file, uint32_t nt_offset) {
  // The offset comes straight from the file. This one check covers both reads below, which
  // dereference their results without testing them.
  if (!range_fits(nt_offset, kNtFixedSize, file.size())) {
    throw PeError("NT headers at " + hex(nt_offset) + " end at " +
                  hex(uint64_t{nt_offset} + kNtFixedSize) + ", file is " + hex(file.size()) +
                  " bytes");
  }
  const uint32_t signature = *file.read<uint32_t>(nt_offset);
  if (signature != kNtSignature) {
    throw PeError("NT signature is " + hex(signature) + ", expected " + hex(kNtSignature) +
                  " (\"PE\")");
  }
  const FileHeader header = *file.read<FileHeader>(uint64_t{nt_offset} + sizeof(uint32_t));
  if (header.machine != kMachineI386) {
    throw PeError("machine is " + hex(header.machine) + ", expected " + hex(kMachineI386) +
                  " (i386)");
  }
  if ((header.characteristics & kFileDll) == 0) {
    throw PeError("file characteristics " + hex(header.characteristics) + " lack the DLL bit " +
                  hex(kFileDll));
  }
  if ((header.characteristics & kFileExecutableImage) == 0) {
    throw PeError("file characteristics " + hex(header.characteristics) +
                  " lack the executable-image bit " + hex(kFileExecutableImage));
  }
  if (header.section_count > kMaxSections) {
    throw PeError("section count is " + std::to_string(header.section_count) + ", at most " +
                  std::to_string(kMaxSections) + " allowed");
  }
  return header;
}

// The declared size may be smaller or larger than the 224-byte record, but it must cover the 96
// fixed bytes and as many directories as the header counts.
OptionalHeader32 read_optional_header(ByteView file, uint64_t offset, uint16_t declared_size) {
  if (declared_size < kOptionalHeaderFixedSize) {
    throw PeError("optional header size is " + hex(declared_size) + ", at least " +
                  hex(kOptionalHeaderFixedSize) + " expected");
  }
  if (!range_fits(offset, declared_size, file.size())) {
    throw PeError("optional header ends at " + hex(offset + declared_size) + ", file is " +
                  hex(file.size()) + " bytes");
  }
  // Zeroed first because a short header fills only part of the record; the copy is capped at the
  // record's size when the declared size is longer.
  OptionalHeader32 header{};
  memcpy(&header, file.data() + offset, std::min<size_t>(declared_size, sizeof header));
  if (header.magic != kOptionalMagicPe32) {
    throw PeError("optional header magic is " + hex(header.magic) + ", expected " +
                  hex(kOptionalMagicPe32) + " (PE32)");
  }
  if (header.data_directory_count > kMaxDataDirectories) {
    throw PeError("data directory count is " + std::to_string(header.data_directory_count) +
                  ", at most " + std::to_string(kMaxDataDirectories) + " allowed");
  }
  // With 16 directories this is 96 + 16 * 8 = 224 bytes; with 10 it is 176, so a shorter header is
  // accepted if its count is lower too.
  const uint64_t needed =
      kOptionalHeaderFixedSize + uint64_t{header.data_directory_count} * sizeof(DataDirectory);
  if (needed > declared_size) {
    throw PeError("optional header size " + hex(declared_size) + " cannot hold " +
                  std::to_string(header.data_directory_count) + " data directories");
  }
  // The declared size can cover more slots than the count admits. Clearing those makes them read
  // as absent, so callers can index all 16 slots without looking at the count.
  for (uint32_t i = header.data_directory_count; i < kMaxDataDirectories; ++i) {
    header.data_directories[i] = DataDirectory{};
  }
  return header;
}

// Must run before the sections are read: they are measured with the section alignment, image size
// and headers size that are bounded here.
void check_layout(const OptionalHeader32& header, uint64_t file_size) {
  if (!is_power_of_two(header.section_alignment)) {
    throw PeError("section alignment " + hex(header.section_alignment) + " is not a power of two");
  }
  if (header.section_alignment < kPageSize) {
    throw PeError("section alignment " + hex(header.section_alignment) +
                  " is below the page size " + hex(kPageSize));
  }
  if (!is_power_of_two(header.file_alignment)) {
    throw PeError("file alignment " + hex(header.file_alignment) + " is not a power of two");
  }
  if (header.file_alignment > header.section_alignment) {
    throw PeError("file alignment " + hex(header.file_alignment) +
                  " exceeds the section alignment " + hex(header.section_alignment));
  }
  if (header.image_base % kImageBaseGranularity != 0) {
    throw PeError("image base " + hex(header.image_base) + " is not a multiple of " +
                  hex(kImageBaseGranularity));
  }
  if (header.image_size < kPageSize || header.image_size > kMaxImageSize) {
    throw PeError("image size " + hex(header.image_size) + " is outside " + hex(kPageSize) + ".." +
                  hex(kMaxImageSize));
  }
  // Together with the next check, this lets header bytes be read from the file at an offset equal
  // to their RVA.
  if (header.headers_size > file_size) {
    throw PeError("headers end at " + hex(header.headers_size) + ", file is " + hex(file_size) +
                  " bytes");
  }
  if (header.headers_size > header.image_size) {
    throw PeError("headers end at " + hex(header.headers_size) + ", image is " +
                  hex(header.image_size) + " bytes");
  }
}

std::vector<Section> read_sections(ByteView file, uint64_t table_offset,
                                   const FileHeader& file_header, const OptionalHeader32& header) {
  const uint64_t table_size = uint64_t{file_header.section_count} * sizeof(SectionHeader);
  // The table has to lie inside the headers, not merely inside the file. As the headers were
  // already found to fit the file, each record read in the loop is in bounds.
  if (!range_fits(table_offset, table_size, header.headers_size)) {
    throw PeError("section table ends at " + hex(table_offset + table_size) + ", headers end at " +
                  hex(header.headers_size));
  }
  std::vector<Section> sections;
  // Sections must start at or after this point and then follow one another in ascending order
  // without overlap. Headers of 0x400 bytes with 0x1000 alignment put the earliest start at
  // 0x1000.
  uint64_t previous_end = align_up(header.headers_size, header.section_alignment);
  for (int i = 0; i < file_header.section_count; ++i) {
    const auto raw = *file.read<SectionHeader>(table_offset + uint64_t(i) * sizeof(SectionHeader));
    Section section{.index = i,
                    .name = printable_name(raw.name),
                    .rva = raw.virtual_address,
                    .span = 0,
                    .raw_offset = raw.raw_offset,
                    .raw_size = raw.raw_size,
                    .file_bytes = 0,
                    .characteristics = raw.characteristics};
    // A zero virtual size means the section takes its size from its file data.
    const uint32_t virtual_size = raw.virtual_size != 0 ? raw.virtual_size : raw.raw_size;
    if (raw.virtual_address % header.section_alignment != 0) {
      throw PeError(section.label() + " starts at RVA " + hex(raw.virtual_address) +
                    ", not a multiple of the section alignment " + hex(header.section_alignment));
    }
    if (raw.virtual_address < previous_end) {
      const std::string previous = i == 0 ? "the headers" : sections.back().label();
      throw PeError(section.label() + " starts at RVA " + hex(raw.virtual_address) +
                    ", before the end of " + previous + " at " + hex(previous_end));
    }
    // A section at 0x3000 with virtual size 0x1234 and alignment 0x1000 ends at 0x5000, so its
    // span is 0x2000.
    const uint64_t end =
        uint64_t{raw.virtual_address} + align_up(virtual_size, header.section_alignment);
    if (end > header.image_size) {
      throw PeError(section.label() + " ends at RVA " + hex(end) + ", image is " +
                    hex(header.image_size) + " bytes");
    }
    // A section without file data may carry any file offset, since nothing is read from it.
    if (raw.raw_size != 0 && !range_fits(raw.raw_offset, raw.raw_size, file.size())) {
      throw PeError(section.label() + " ends at " + hex(uint64_t{raw.raw_offset} + raw.raw_size) +
                    ", file is " + hex(file.size()) + " bytes");
    }
    // The cast loses nothing, because the end was just limited to the image size.
    section.span = static_cast<uint32_t>(end - raw.virtual_address);
    // File data beyond the virtual size is left out: raw size 0x1400 with virtual size 0x1234
    // gives 0x1234. With raw size 0x200 it gives 0x200, and the rest of the span is zero.
    section.file_bytes = std::min(raw.raw_size, virtual_size);
    sections.push_back(section);
    previous_end = end;
  }
  return sections;
}

void check_directories(const OptionalHeader32& header) {
  static constexpr struct {
    DataDirectoryIndex index;
    const char* name;
  } kUsed[] = {{kDirectoryExport, "export"},
               {kDirectoryImport, "import"},
               {kDirectoryResource, "resource"},
               {kDirectoryBaseRelocation, "relocation"}};
  for (const auto& used : kUsed) {
    const DataDirectory& directory = header.data_directories[used.index];
    // Only a pair of zeros counts as absent; an RVA of zero with a nonzero size is still checked.
    if (directory.rva == 0 && directory.size == 0) continue;
    if (!range_fits(directory.rva, directory.size, header.image_size)) {
      throw PeError(std::string(used.name) + " directory at RVA " + hex(directory.rva) +
                    " ends at " + hex(uint64_t{directory.rva} + directory.size) + ", image is " +
                    hex(header.image_size) + " bytes");
    }
  }
  // Thread-local data needs the Windows thread block, which this process does not have.
  const DataDirectory& tls = header.data_directories[kDirectoryTls];
  if (tls.rva != 0) {
    throw PeError("the image has thread-local storage (TLS directory at RVA " + hex(tls.rva) +
                  "), which cannot run outside Windows");
  }
}

void check_entry_point(const OptionalHeader32& header, const std::vector<Section>& sections) {
  // Zero means the DLL has no entry routine, which is allowed.
  if (header.entry_point == 0) return;
  for (const Section& section : sections) {
    // Comparing first keeps the unsigned subtraction from wrapping. For a section at 0x1000 with
    // span 0x2000, entry 0x2FFF is accepted and 0x3000 is not.
    if (header.entry_point >= section.rva && header.entry_point - section.rva < section.span &&
        (section.characteristics & kSectionMemExecute) != 0) {
      return;
    }
  }
  throw PeError("entry point RVA " + hex(header.entry_point) +
                " is not inside an executable section");
}

}  // namespace

std::string Section::label() const {
  return "section " + std::to_string(index) + " (" + name + ")";
}

PeFile PeFile::parse(ByteView file) {
  PeFile result;
  result.file_ = file;
  if (file.size() < sizeof(DosHeader)) {
    throw PeError("file is " + hex(file.size()) + " bytes, too short for a DOS header (" +
                  hex(sizeof(DosHeader)) + " bytes)");
  }
  const DosHeader dos = *file.read<DosHeader>(0);
  if (dos.magic != kDosMagic) {
    throw PeError("DOS header magic is " + hex(dos.magic) + ", expected " + hex(kDosMagic) +
                  " (\"MZ\")");
  }
  result.file_header_ = read_file_header(file, dos.nt_offset);
  const uint64_t optional_offset = uint64_t{dos.nt_offset} + kNtFixedSize;
  result.optional_ =
      read_optional_header(file, optional_offset, result.file_header_.optional_header_size);
  check_layout(result.optional_, file.size());
  // The table follows the declared optional header size, not the size of our record. With NT
  // headers at 0x80 and a declared size of 0xE0, it starts at 0x80 + 0x18 + 0xE0 = 0x178.
  result.sections_ = read_sections(file, optional_offset + result.file_header_.optional_header_size,
                                   result.file_header_, result.optional_);
  check_directories(result.optional_);
  check_entry_point(result.optional_, result.sections_);
  return result;
}

DataDirectory PeFile::directory(DataDirectoryIndex index) const {
  return optional_.data_directories[index];
}

std::optional<ByteView> PeFile::bytes_from(uint32_t rva) const {
  // Headers are laid out the same in the file and the image, so here the RVA is the file offset.
  if (rva < optional_.headers_size) return file_.slice(rva, optional_.headers_size - rva);
  for (const Section& section : sections_) {
    // The limit is the file-backed part, not the span, so an RVA in the zero-filled tail gives
    // nullopt. With RVA 0x3000, file offset 0x1800 and 0x1234 file bytes, RVA 0x3010 yields 0x1224
    // bytes from offset 0x1810.
    if (rva >= section.rva && rva - section.rva < section.file_bytes) {
      const uint32_t into = rva - section.rva;
      return file_.slice(uint64_t{section.raw_offset} + into, section.file_bytes - into);
    }
  }
  return std::nullopt;
}

// The range must fit within what remains of one region; it is not continued into the next section,
// even an adjacent one.
std::optional<ByteView> PeFile::bytes_at(uint32_t rva, uint32_t length) const {
  auto bytes = bytes_from(rva);
  if (!bytes) return std::nullopt;
  return bytes->slice(0, length);
}

}  // namespace pe
