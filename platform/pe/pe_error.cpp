/*
 * Writes a number as lowercase hexadecimal with a 0x prefix and no padding.
 */
#include "pe_error.h"

#include <stdio.h>

namespace pe {

std::string hex(uint64_t value) {
  char text[24];
  snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace pe
