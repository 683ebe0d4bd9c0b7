/*
 * Shifts six bits per letter into an accumulator and emits a byte once eight are waiting: "TWFu"
 * gives "Man".
 */
#include "base64_text.h"

#include <cstdint>

namespace serve_test {

std::string base64_decode(const std::string& text) {
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const size_t value = kAlphabet.find(c);
    if (value == std::string::npos) continue;  // '=' and line ends
    bits = bits << 6 | uint32_t(value);
    count += 6;
    // Fewer than eight bits left at the end are dropped.
    if (count >= 8) {
      count -= 8;
      out += char((bits >> count) & 0xFF);
    }
  }
  return out;
}

}  // namespace serve_test
