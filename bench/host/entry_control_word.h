// The x87 control word a host enters the module with, and the check that every call hands it
// back unchanged. The simulator's process may run at Windows' 53-bit start, at the single
// precision of its 3-D driver or anything else; the module must give the same results in
// each. A test host picks the word; CORVANE_ENTRY_CONTROL_WORD (hex) sets the default.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "module/x87_mode.h"

namespace host {

// Windows' start, a 3-D driver's single precision, Linux's extended precision, and 53-bit
// with rounding toward zero: the words a test enters the module with.
constexpr uint16_t kWindowsStartControlWord = 0x027F;
constexpr uint16_t kEntryControlWords[] = {kWindowsStartControlWord, 0x007F, 0x037F, 0x0E7F};

// CORVANE_ENTRY_CONTROL_WORD if set, else Windows' start. Throws std::invalid_argument for a
// value that is not a 16-bit hexadecimal number.
uint16_t default_entry_control_word();

// "0x027f", as test names and messages show a word.
std::string control_word_name(uint16_t word);

// After a call entered with `entered`: restores the host's `own` word, and throws
// std::logic_error naming the call when the module returned with another word than it found,
// or left anything on the x87 register stack (an update callback's result is taken off it
// before this runs).
void check_returned_control_word(uint16_t entered, uint16_t own, const char* what);

// Runs one call into the module with `word` as the x87 control word, then restores the
// host's own and checks the module handed `word` back.
template <typename Call>
auto call_with_control_word(uint16_t word, const char* what, Call call) {
  const uint16_t own = x87::control_word();
  x87::set_control_word(word);
  // The word as the processor holds it: an emulator may report fields its own way (valgrind
  // shows every precision as 64-bit), and the module must hand back what it found.
  const uint16_t entered = x87::control_word();
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    check_returned_control_word(entered, own, what);
  } else {
    const auto result = call();
    check_returned_control_word(entered, own, what);
    return result;
  }
}

}  // namespace host
