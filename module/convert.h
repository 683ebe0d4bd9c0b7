// Float-to-integer conversion used wherever a gauge needs whole units.
#pragma once

#include <stdint.h>

// Truncates toward zero and keeps the low 32 bits of the 64-bit result, as the simulator's
// runtime did. Values with no 64-bit result (NaN, +-infinity, |v| >= 2^63) give 0: the
// x87 "integer indefinite" 0x8000000000000000 has zero low bits. No undefined behaviour.
inline int32_t truncate_to_i32(double v) {
  constexpr double kInt32Limit = 2147483648.0;           // 2^31
  constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63
  // Values that truncate into 32 bits convert directly (one instruction on SSE2).
  if (v > -kInt32Limit - 1.0 && v < kInt32Limit) return static_cast<int32_t>(v);
  if (!(v >= -kInt64Limit && v < kInt64Limit)) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v))));
}
