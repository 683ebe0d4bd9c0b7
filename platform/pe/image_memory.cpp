/*
 * Builds a PE image in anonymous memory and sets its page access. Mapping reserves the range,
 * copies headers and sections, then relocates if the preferred base was not obtained. The pages
 * stay readable and writable until one of the protect functions runs, so anything that writes to
 * the image has to come before that. The mapping belongs to one ImageMemory at a time and is
 * released by its destructor.
 */
#include "image_memory.h"

#include <errno.h>
#include <string.h>
#include <sys/mman.h>

#include "pe_error.h"
#include "relocations.h"

namespace pe {
namespace {

uint32_t page_round_up(uint32_t value) { return (value + kPageSize - 1) / kPageSize * kPageSize; }

// The three access bits are translated independently; a section with none of them ends up with no
// access at all.
int protection_of(uint32_t characteristics) {
  int protection = PROT_NONE;
  if (characteristics & kSectionMemRead) protection |= PROT_READ;
  if (characteristics & kSectionMemWrite) protection |= PROT_WRITE;
  if (characteristics & kSectionMemExecute) protection |= PROT_EXEC;
  return protection;
}

// False, with errno set, when the system refuses.
bool protect(uint8_t* start, uint32_t length, int protection) {
  return length == 0 || mprotect(start, length, protection) == 0;
}

[[noreturn]] void refuse_protection(const std::string& what) {
  throw PeError("cannot set the protection of " + what + ": " + strerror(errno));
}

}  // namespace

ImageMemory::ImageMemory(uint32_t preferred_base, uint32_t size) : size_(size) {
  void* wanted = reinterpret_cast<void*>(static_cast<uintptr_t>(preferred_base));
  // MAP_FIXED_NOREPLACE fails when something is already mapped in the range, where plain MAP_FIXED
  // would silently replace it.
  void* mapping = mmap(wanted, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (mapping != MAP_FAILED && mapping != wanted) {
    // A kernel without MAP_FIXED_NOREPLACE takes the address as a hint; any place will do.
    base_ = static_cast<uint8_t*>(mapping);
    return;
  }
  // The preferred range could not be had, so let the system choose; map_image notices the
  // different address and relocates.
  if (mapping == MAP_FAILED) {
    mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  }
  if (mapping == MAP_FAILED) {
    throw PeError("cannot map " + hex(size) + " bytes for the image: " + strerror(errno));
  }
  base_ = static_cast<uint8_t*>(mapping);
}

ImageMemory::ImageMemory(uint32_t size) : size_(size) {
  void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    throw PeError("cannot map " + hex(size) + " bytes for the image: " + strerror(errno));
  }
  base_ = static_cast<uint8_t*>(mapping);
}

// Emptying the source keeps its destructor from unmapping pages the new owner now holds.
ImageMemory::ImageMemory(ImageMemory&& other) noexcept : base_(other.base_), size_(other.size_) {
  other.base_ = nullptr;
  other.size_ = 0;
}

ImageMemory::~ImageMemory() {
  if (base_ != nullptr) munmap(base_, size_);
}

void copy_image(const PeFile& file, ImageMemory& memory) {
  // Precondition for both copies: the header and section ranges fit the file and the memory, as no
  // range is tested here.
  memcpy(memory.base(), file.file().data(), file.optional().headers_size);
  for (const Section& section : file.sections()) {
    // Such a section keeps the zeros of the fresh mapping, as does the part of any section beyond
    // its file data.
    if (section.file_bytes == 0) continue;
    memcpy(memory.base() + section.rva, file.file().data() + section.raw_offset,
           section.file_bytes);
  }
}

ImageMemory map_image(const PeFile& file, const std::vector<uint32_t>& relocations) {
  const OptionalHeader32& header = file.optional();
  ImageMemory memory(header.image_base, header.image_size);
  copy_image(file, memory);
  // Unsigned wraparound makes one addition serve both directions: moving from 0x10000000 to
  // 0x0F000000 gives 0xFF000000, which lowers a 32-bit address by 0x01000000.
  const uint32_t delta = memory.address() - header.image_base;
  if (delta != 0) {
    if ((file.file_header().characteristics & kFileRelocsStripped) != 0) {
      throw PeError("the image cannot move from its preferred base " + hex(header.image_base) +
                    ", which is taken: its relocations are stripped");
    }
    apply_relocations({memory.base(), memory.size()}, relocations, delta);
  }
  return memory;
}

void protect_image(const ImageMemory& memory, const PeFile& file) {
  // Closing the whole image first is what leaves the gaps inaccessible, since only the headers and
  // sections are opened again.
  if (!protect(memory.base(), memory.size(), PROT_NONE)) refuse_protection("the image");
  if (!protect(memory.base(), page_round_up(file.optional().headers_size), PROT_READ)) {
    refuse_protection("the headers");
  }
  for (const Section& section : file.sections()) {
    if (!protect(memory.base() + section.rva, section.span,
                 protection_of(section.characteristics))) {
      refuse_protection(section.label());
    }
  }
}

void protect_read_only(const ImageMemory& memory) {
  if (!protect(memory.base(), memory.size(), PROT_READ)) refuse_protection("the image");
}

}  // namespace pe
