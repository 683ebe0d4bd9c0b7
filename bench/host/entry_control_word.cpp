#include "entry_control_word.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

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

void check_returned_control_word(uint16_t entered, uint16_t own, const char* what) {
  const uint16_t returned = x87::control_word();
  x87::set_control_word(own);
  if (returned != entered) {
    throw std::logic_error(std::string(what) + " returned with the x87 control word " +
                           control_word_name(returned) + ", entered with " +
                           control_word_name(entered));
  }
}
