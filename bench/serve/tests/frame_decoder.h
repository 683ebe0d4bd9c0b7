// What a page does with the frame messages, done again for the tests: each update's pieces
// inflated as one stream, as the page does, and put on a picture kept from message to
// message (a whole tile in its place, a change added to what is there).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace serve_test {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  uint32_t frame = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, rows packed

  // Applies one frame message (a picture of another size starts afresh); throws
  // std::runtime_error for a message that is not one.
  void apply(const std::string& message);
  uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

}  // namespace serve_test
