/*
 * Picks the control word for entering the module and checks the x87 state after each call. The
 * check takes a snapshot of the whole environment, puts the host's own word back and only then
 * compares, so a failure is thrown with the host's word already in force.
 */
#include "entry_control_word.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace host {

uint16_t default_entry_control_word() {
  const char* text = std::getenv("CORVANE_ENTRY_CONTROL_WORD");
  if (!text || !*text) return x87::kModuleControlWord;
  char* end = nullptr;
  // Base 16 takes the digits with or without a prefix: "27f" and "0x027f" both give 0x027F.
  // Trailing characters or a value above 0xFFFF are refused.
  const unsigned long word = std::strtoul(text, &end, 16);
  if (*end != '\0' || word > 0xFFFF) {
    throw std::invalid_argument(std::string("CORVANE_ENTRY_CONTROL_WORD is \"") + text +
                                "\", not a 16-bit hexadecimal x87 control word");
  }
  return static_cast<uint16_t>(word);
}

std::string control_word_name(uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", word);
  return text;
}

uint16_t exception_flags() {
  uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return status & kEveryException;
}

void clear_exception_flags() { asm volatile("fnclex"); }

namespace {

// The tag word of an empty register stack: 11 for each of the eight registers.
constexpr uint16_t kEmptyRegisterStack = 0xFFFF;

// Storing the environment masks every exception, so the caller loads a control word after.
x87::Environment stored_environment() {
  x87::Environment environment;
  asm volatile("fnstenv %0" : "=m"(environment));
  return environment;
}

}  // namespace

void check_returned_x87_state(uint16_t entered, uint16_t flags, uint16_t own, const char* what,
                              uint16_t either_way) {
  const x87::Environment returned = stored_environment();
  const uint16_t returned_flags = returned.status & kEveryException;
  // Flags in either_way are dropped from both sides: entered with 0x0000 and returned with 0x0002,
  // the call passes if either_way is 0x0002 and fails if it is 0.
  const bool other_flags = (returned_flags & ~either_way) != (flags & ~either_way);
  if (other_flags) clear_exception_flags();
  x87::set_control_word(own);
  // Only the first difference is reported, in the order stack, control word, flags.
  if (returned.tags != kEmptyRegisterStack) {
    throw std::logic_error(std::string(what) + " left values on the x87 register stack (tag word " +
                           control_word_name(returned.tags) + ")");
  }
  if (returned.control != entered) {
    throw std::logic_error(std::string(what) + " returned with the x87 control word " +
                           control_word_name(returned.control) + ", entered with " +
                           control_word_name(entered));
  }
  if (other_flags) {
    throw std::logic_error(std::string(what) + " returned with the x87 exception flags " +
                           control_word_name(returned_flags) + ", entered with " +
                           control_word_name(flags));
  }
}

}  // namespace host
