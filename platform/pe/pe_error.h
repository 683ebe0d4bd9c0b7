// The one error the PE loader throws: what was wrong with the file, naming the field and its
// value, so a damaged or unsupported module is refused with a message, never a crash. Each
// reader checks a field, then throws; the labels a message needs (which block, which entry)
// are made only then, so reading a sound file builds no text.
#pragma once

#include <stdint.h>

#include <stdexcept>
#include <string>

namespace pe {

class PeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "0x5200": how offsets, sizes and field values appear in messages.
std::string hex(uint64_t value);

}  // namespace pe
