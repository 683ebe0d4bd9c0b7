// The x87 mode the module's f64 arithmetic needs. The simulator's host may enter the module
// with the x87 at 24-bit precision (its 3-D driver's setting), 64-bit (a Linux process) or any
// rounding mode; the module computes with a 53-bit significand and round-to-nearest, which
// gives each operation the f64 result, and hands the host its control word back unchanged.
#pragma once

#include <stdint.h>

namespace x87 {

// Every exception masked, 53-bit significand, round to nearest: Windows' own start.
constexpr uint16_t kModuleControlWord = 0x027F;
// Every exception masked, round toward zero: for converting to an integer.
constexpr uint16_t kTruncatingControlWord = 0x0F7F;

inline uint16_t control_word() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void set_control_word(uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// The x87 keeps a wider exponent than f64 in its registers even at 53-bit precision: a stored
// result is the f64 itself (an overflow becomes the infinity, as it would on f64 hardware).
inline double as_f64(double value) {
  volatile double stored = value;
  return stored;
}

// v truncated toward zero to 64 bits, in any x87 mode. A value with no 64-bit integer (NaN,
// +-infinity, |v| >= 2^63) gives the "integer indefinite" 0x8000000000000000.
inline int64_t truncate_to_i64(double v) {
  const uint16_t truncating = kTruncatingControlWord;
  uint16_t saved;
  int64_t result;
  asm("fnstcw %1\n\t"
      "fldcw %3\n\t"
      "fistpll %0\n\t"
      "fldcw %1"
      : "=m"(result), "=m"(saved)
      : "t"(v), "m"(truncating)
      : "st");
  return result;
}

// For the life of one host entry: the module's control word in, the host's exactly back out.
// Loaded unconditionally: that costs no more instructions than testing the host's word first,
// and it holds where an emulator reports the precision field as it likes. The exception flags
// the module's arithmetic raises stay in the status word, as the masked exceptions they are.
class ModuleMode {
 public:
  ModuleMode() {
    static constexpr uint16_t module = kModuleControlWord;
    asm volatile("fnstcw %0\n\tfldcw %1" : "=m"(host_) : "m"(module) : "memory");
  }
  ~ModuleMode() { asm volatile("fldcw %0" : : "m"(host_) : "memory"); }
  ModuleMode(const ModuleMode&) = delete;
  ModuleMode& operator=(const ModuleMode&) = delete;

 private:
  uint16_t host_;
};

}  // namespace x87
