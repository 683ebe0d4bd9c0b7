// Float-to-integer conversion used wherever a gauge needs whole units.
#pragma once

#include <stdint.h>

#include "x87_mode.h"

// Truncates toward zero and keeps the low 32 bits of the 64-bit result, as the simulator's
// runtime did. Values with no 64-bit result (NaN, +-infinity, |v| >= 2^63) give 0: the
// x87 "integer indefinite" 0x8000000000000000 has zero low bits. No undefined behaviour.
inline int32_t truncate_to_i32(double v) {
  const uint64_t bits = static_cast<uint64_t>(x87::truncate_to_i64(v));
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}
