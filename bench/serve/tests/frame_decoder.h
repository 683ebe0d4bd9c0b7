// What a page does with the picture and frame messages, done again for the tests: each
// update's pieces inflated as one stream, as the page does; the scene composited by the
// server's own compositor (which the page's matches to the bit), and the picture of the
// differences kept from message to message and added to it (a whole tile in its place, a
// change added to what is there).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/serve/panel_scene.h"

namespace serve_test {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  uint32_t frame = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, rows packed: what the page shows

  // Applies one picture or frame message (a frame of another size starts afresh); throws
  // std::runtime_error for a message that is neither.
  void apply(const std::string& message);
  uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  const std::string& scene_bytes() const { return scene_bytes_; }

 private:
  struct Picture {
    int width = 0, height = 0;
    bool alpha_only = false;
    std::vector<uint8_t> bytes;
  };
  void apply_frame(const std::string& message);
  void apply_picture(const std::string& message);

  std::vector<Picture> pictures_;
  std::vector<uint32_t> differences_;
  std::string scene_bytes_;
  std::vector<uint32_t> composited_;
};

// Whether a message is one that DecodedPicture takes.
bool is_picture_or_frame(const std::string& message);

}  // namespace serve_test
