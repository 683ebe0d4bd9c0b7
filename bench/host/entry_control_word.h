// The x87 control word a host enters the module with, and the check that every call hands
// the host's x87 state back unchanged. The simulator's process may run at Windows' 53-bit
// start, at the single precision of its 3-D driver, with exceptions unmasked in a debug build,
// or anything else; the module must give the same results in each. A test host picks the word;
// CORVANE_ENTRY_CONTROL_WORD (hex) sets the default.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "module/x87_mode.h"

namespace host {

// The exceptions, by their bit in the control word (masked when set) and in the status word
// (raised when set).
constexpr uint16_t kInvalidOperation = 0x0001;
constexpr uint16_t kDenormalOperand = 0x0002;
constexpr uint16_t kZeroDivide = 0x0004;
constexpr uint16_t kOverflow = 0x0008;
constexpr uint16_t kUnderflow = 0x0010;
constexpr uint16_t kPrecision = 0x0020;
constexpr uint16_t kEveryException = 0x003F;

// Windows' start with invalid operation, zero divide and overflow unmasked, as a debug build
// or a driver runs: a flag of those the module left raised would fault in the host.
constexpr uint16_t kUnmaskingControlWord =
    x87::kModuleControlWord & ~(kInvalidOperation | kZeroDivide | kOverflow);
static_assert(kUnmaskingControlWord == 0x0272);

// Windows' start, a 3-D driver's single precision, Linux's extended precision, 53-bit with
// rounding toward zero, and the unmasking word: the words a test enters the module with.
constexpr uint16_t kEntryControlWords[] = {x87::kModuleControlWord, 0x007F, 0x037F, 0x0E7F,
                                           kUnmaskingControlWord};

// CORVANE_ENTRY_CONTROL_WORD if set, else Windows' start. Throws std::invalid_argument for a
// value that is not a 16-bit hexadecimal number.
uint16_t default_entry_control_word();

// "0x027f", as test names and messages show a word.
std::string control_word_name(uint16_t word);

// The exception flags raised in the status word, read without waiting for a pending one.
uint16_t exception_flags();
// Clears them all, without waiting for a pending one.
void clear_exception_flags();

// After a call entered with the control word `entered` and the exception flags `flags`:
// restores the host's `own` word, and throws std::logic_error naming the call when the module
// returned with another word than it found, with other exception flags than it found (those
// of `either_way` aside), or left anything on the x87 register stack (an update callback's
// result is taken off it before this runs). Flags that differ are cleared first, so that one
// the entered word unmasks is reported here rather than raised at the host's next x87
// instruction.
void check_returned_x87_state(uint16_t entered, uint16_t flags, uint16_t own, const char* what,
                              uint16_t either_way = 0);

// The flags that returning `result` may raise. An f64 is returned by loading it onto the x87
// stack, after the host's environment is back, as every x87 function returns one: a Pentium
// raises the denormal-operand flag for a denormal there, as the host's own load of it would
// (an emulator need not).
template <typename Result>
uint16_t raised_by_returning(const Result& result) {
  if constexpr (std::is_same_v<Result, double>) {
    constexpr uint64_t kExponent = 0x7FF0000000000000;
    uint64_t bits;
    std::memcpy(&bits, &result, sizeof bits);  // no x87 instruction before the check
    const bool denormal = (bits & kExponent) == 0 && (bits << 1) != 0;
    return denormal ? kDenormalOperand : 0;
  }
  return 0;
}

// Runs one call into the module with `word` as the x87 control word, then restores the
// host's own and checks the module handed back `word` and the host's exception flags.
template <typename Call>
auto call_with_control_word(uint16_t word, const char* what, Call call) {
  const uint16_t own = x87::control_word();
  x87::set_control_word(word);
  // The word as the processor holds it: an emulator may report fields its own way (valgrind
  // shows every precision as 64-bit), and the module must hand back what it found.
  const uint16_t entered = x87::control_word();
  const uint16_t flags = exception_flags();
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    check_returned_x87_state(entered, flags, own, what);
  } else {
    const auto result = call();
    check_returned_x87_state(entered, flags, own, what, raised_by_returning(result));
    return result;
  }
}

}  // namespace host
