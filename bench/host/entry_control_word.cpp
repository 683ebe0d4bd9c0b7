#include "entry_control_word.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace host {

uint16_t default_entry_control_word() {
  const char* text = std::getenv("CORVANE_ENTRY_CONTROL_WORD");
  if (!text || !*text) return kWindowsStartControlWord;
  char* end = nullptr;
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

namespace {

// The tag word of the x87 environment: two bits a register, 11 for an empty one. Storing the
// environment masks every exception, so the caller loads a control word afterwards.
constexpr uint16_t kEmptyRegisterStack = 0xFFFF;

uint16_t tag_word() {
  struct {
    uint16_t control, unused_1, status, unused_2, tags, unused_3;
    uint32_t pointers[4];
  } environment;
  static_assert(sizeof environment == 28, "the 32-bit protected-mode x87 environment");
  asm volatile("fnstenv %0" : "=m"(environment));
  return environment.tags;
}

}  // namespace

void check_returned_control_word(uint16_t entered, uint16_t own, const char* what) {
  const uint16_t returned = x87::control_word();
  const uint16_t tags = tag_word();
  x87::set_control_word(own);
  if (tags != kEmptyRegisterStack) {
    throw std::logic_error(std::string(what) + " left values on the x87 register stack (tag word " +
                           control_word_name(tags) + ")");
  }
  if (returned != entered) {
    throw std::logic_error(std::string(what) + " returned with the x87 control word " +
                           control_word_name(returned) + ", entered with " +
                           control_word_name(entered));
  }
}

}  // namespace host
