// The x87 mode the module's f64 arithmetic needs. The simulator's host may enter the module
// with the x87 at 24-bit precision (its 3-D driver's setting), 64-bit (a Linux process) or any
// rounding mode, and with exceptions unmasked (a debug build); the module computes with a
// 53-bit significand, round-to-nearest and every exception masked, which gives each operation
// the f64 result, and hands the host its own x87 environment back unchanged.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace x87 {

// The x87 environment as fnstenv stores it and fldenv loads it in 32-bit protected mode.
struct Environment {
  uint16_t control;               // 0  control word
  uint16_t reserved_1;            // 2
  uint16_t status;                // 4  status word: exception flags, condition codes, top
  uint16_t reserved_2;            // 6
  uint16_t tags;                  // 8  two bits a register, 11 for an empty one
  uint16_t reserved_3;            // 10
  uint32_t instruction_offset;    // 12 the last x87 instruction
  uint32_t instruction_selector;  // 16 its code selector, opcode in the high half
  uint32_t operand_offset;        // 20 its memory operand
  uint32_t operand_selector;      // 24
};
static_assert(sizeof(Environment) == 28, "the 32-bit protected-mode x87 environment");
static_assert(offsetof(Environment, status) == 4 && offsetof(Environment, tags) == 8,
              "status and tag words where fnstenv stores them");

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

// For the life of one host entry: the module's control word in, the host's whole environment
// exactly back out, for one instruction each way, as much as the control word alone costs:
// - the control word comes back as the host had it. It is loaded unconditionally: that costs
//   no more instructions than testing the host's word first, and it holds where an emulator
//   reports the precision field as it likes;
// - the exception flags come back as the host had them. Those the module's arithmetic raises
//   under its own masks (an invalid operation on a NaN input) would fault at the host's next
//   x87 instruction where the host's word unmasks them; and they tell the host nothing, since
//   what they concern is in the values the module returns. The host's own flags are its
//   state (a host may test them after a run of its own arithmetic) and must not be lost;
// - the register stack comes back empty, as the host called with it: an update callback's
//   result is pushed after the environment is loaded (module/host_entry_definition.h). The
//   clobbers tell the compiler that no x87 register survives the load.
class ModuleMode {
 public:
  ModuleMode() {
    static constexpr uint16_t module = kModuleControlWord;
    // Storing the environment does not wait for a pending exception of the host's.
    asm volatile("fnstenv %0\n\tfldcw %1" : "=m"(host_) : "m"(module) : "memory");
  }
  ~ModuleMode() {
    asm volatile("fldenv %0"
                 :
                 : "m"(host_)
                 : "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  }
  ModuleMode(const ModuleMode&) = delete;
  ModuleMode& operator=(const ModuleMode&) = delete;

 private:
  Environment host_;
};

}  // namespace x87
