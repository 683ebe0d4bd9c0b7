// Integers appended to a byte string low byte first: the order of RIFF files and of the
// messages serve sends its pages.
#pragma once

#include <cstdint>
#include <string>

namespace output {

inline void put_le16(std::string& out, uint32_t value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

inline void put_le32(std::string& out, uint32_t value) {
  put_le16(out, value & 0xFFFF);
  put_le16(out, value >> 16);
}

}  // namespace output
