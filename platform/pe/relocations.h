// Base relocations: the 32-bit words of the image that hold absolute addresses, and moving
// them when the image is not mapped at its preferred base.
#pragma once

#include <stdint.h>

#include <span>
#include <vector>

#include "pe_file.h"

namespace pe {

// RVAs of the words to adjust, from every relocation block. Padding entries are skipped; any
// other type than HIGHLOW, a block that does not fit, or a word outside the image throws.
std::vector<uint32_t> read_relocations(const PeFile& file);

// Adds delta (actual base minus preferred base) to each word of the mapped image; throws
// PeError, before it changes anything, when a word lies outside the image.
void apply_relocations(std::span<uint8_t> image, const std::vector<uint32_t>& words,
                       uint32_t delta);

}  // namespace pe
