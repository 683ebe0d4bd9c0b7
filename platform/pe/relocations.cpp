/*
 * Turns a PE file's base relocation directory into a flat list of RVAs, and later adds a load
 * delta to the 32-bit word at each of them. Reading works on the file's bytes and throws at the
 * first block or entry that breaks a rule. Patching works on the mapped image and needs nothing
 * but the list, so the two steps share no state and the list can be read before there is an image.
 */
#include "relocations.h"

#include <string.h>

#include "pe_error.h"

namespace pe {
namespace {

// An entry packs its type into the top 4 bits and the offset within the page into the low 12:
// 0x3024 is type 3 at offset 0x024.
constexpr uint32_t kEntryOffsetMask = 0x0FFF;
constexpr int kEntryTypeShift = 12;

const char* type_name(uint16_t type) {
  switch (type) {
    case kRelocationAbsolute: return "ABSOLUTE";
    case kRelocationHigh: return "HIGH";
    case kRelocationLow: return "LOW";
    case kRelocationHighLow: return "HIGHLOW";
    case kRelocationHighAdj: return "HIGHADJ";
    case kRelocationDir64: return "DIR64";
    default: return "unknown";
  }
}

}  // namespace

std::vector<uint32_t> read_relocations(const PeFile& file) {
  std::vector<uint32_t> words;
  const DataDirectory directory = file.directory(kDirectoryBaseRelocation);
  if (directory.size == 0) return words;
  auto bytes = file.bytes_at(directory.rva, directory.size);
  if (!bytes) {
    throw PeError("relocation directory at RVA " + hex(directory.rva) + " (" + hex(directory.size) +
                  " bytes) is not in the file's data");
  }
  uint32_t offset = 0;
  for (int block_index = 0; offset < directory.size; ++block_index) {
    // Labels for messages, made only when one is thrown.
    const auto block_label = [&] {
      return "relocation block " + std::to_string(block_index) + " (at RVA " +
             hex(uint64_t{directory.rva} + offset) + ")";
    };
    auto block = bytes->read<BaseRelocationBlock>(offset);
    if (!block) {
      throw PeError(block_label() + " header runs past the end of the relocation directory (" +
                    hex(directory.size) + " bytes)");
    }
    // An all-zero header ends the table early, as Windows reads it.
    if (block->page_rva == 0 && block->block_size == 0) break;
    // The lower bound also keeps the loop moving, since offset grows by at least 8 each round, and
    // stops the entry_count subtraction from wrapping.
    if (block->block_size < sizeof(BaseRelocationBlock) || block->block_size % 2 != 0) {
      throw PeError(block_label() + " has size " + hex(block->block_size) +
                    "; a block is an 8-byte header and 2-byte entries");
    }
    if (!range_fits(offset, block->block_size, directory.size)) {
      throw PeError(block_label() + " ends at " + hex(uint64_t{offset} + block->block_size) +
                    ", past the end of the relocation directory (" + hex(directory.size) +
                    " bytes)");
    }
    const uint32_t entry_count = (block->block_size - sizeof(BaseRelocationBlock)) / 2;
    for (uint32_t i = 0; i < entry_count; ++i) {
      // The block was found to fit the directory, so this read has its two bytes and the result is
      // dereferenced unchecked.
      const uint16_t entry = *bytes->read<uint16_t>(offset + sizeof(BaseRelocationBlock) + 2 * i);
      const auto type = static_cast<uint16_t>(entry >> kEntryTypeShift);
      const auto entry_label = [&] { return block_label() + " entry " + std::to_string(i); };
      if (type == kRelocationAbsolute) continue;
      if (type != kRelocationHighLow) {
        throw PeError(entry_label() + " has type " + std::to_string(type) + " (" + type_name(type) +
                      "); only HIGHLOW (3) and padding (0) are supported");
      }
      // Added in 64 bits so that a huge page cannot wrap into the image: page 0xFFFFFF00 with
      // offset 0x200 gives 0x100000100, not 0x100.
      const uint64_t target = uint64_t{block->page_rva} + (entry & kEntryOffsetMask);
      if (!range_fits(target, sizeof(uint32_t), file.image_size())) {
        throw PeError(entry_label() + " patches RVA " + hex(target) + ", outside the image (" +
                      hex(file.image_size()) + " bytes)");
      }
      words.push_back(static_cast<uint32_t>(target));
    }
    offset += block->block_size;
  }
  return words;
}

void apply_relocations(std::span<uint8_t> image, const std::vector<uint32_t>& words,
                       uint32_t delta) {
  for (uint32_t rva : words) {
    if (!range_fits(rva, sizeof(uint32_t), image.size())) {
      throw PeError("relocation at RVA " + hex(rva) + " is outside the image (" +
                    hex(image.size()) + " bytes)");
    }
  }
  // Patching waits for a pass of its own, so a bad RVA late in the list cannot leave the image
  // half moved.
  for (uint32_t rva : words) {
    uint32_t word;
    // memcpy, because a word may sit at any alignment. The sum wraps modulo 2^32, which makes a
    // move downwards work: from base 0x10000000 to 0x00400000 delta is 0xF0400000, and 0x10001234
    // becomes 0x00401234.
    memcpy(&word, image.data() + rva, sizeof word);
    word += delta;
    memcpy(image.data() + rva, &word, sizeof word);
  }
}

}  // namespace pe
