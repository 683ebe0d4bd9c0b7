#include "frame_decoder.h"

#include <zlib.h>

#include <stdexcept>

#include "bench/serve/picture_tiles.h"

namespace serve_test {

namespace {

uint32_t le(const std::string& s, size_t at, int bytes) {
  if (at + bytes > s.size()) throw std::runtime_error("a frame message cut short");
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | uint8_t(s[at + i]);
  return value;
}

// The pieces and the final block, inflated as one raw DEFLATE stream of `size` bytes.
std::vector<uint8_t> inflate_pieces(const std::string& pieces, size_t size) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("cannot start inflating");
  std::string input = pieces;
  input.append(serve::kFinalBlock, sizeof serve::kFinalBlock);
  std::vector<uint8_t> out(size + 1);  // one more, to see a stream longer than its pieces
  stream.next_in = reinterpret_cast<Bytef*>(input.data());
  stream.avail_in = uInt(input.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const size_t made = stream.total_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("pieces that are not one DEFLATE stream");
  if (made != size) throw std::runtime_error("pieces of another size than their tiles");
  out.resize(size);
  return out;
}

}  // namespace

void DecodedPicture::apply(const std::string& message) {
  if (le(message, 0, 1) != serve::kFrameMessage) throw std::runtime_error("not a frame message");
  const uint32_t count = le(message, 2, 2);
  frame = le(message, 4, 4);
  const int w = int(le(message, 8, 2));
  const int h = int(le(message, 10, 2));
  if (w != width || h != height) {
    width = w;
    height = h;
    pixels.assign(size_t(w) * h, 0);
  }
  struct Piece {
    int x, y, width, height;
    uint8_t form;
  };
  std::vector<Piece> pieces;
  size_t at = serve::kUpdateHead;
  size_t packed = 0;
  size_t planes = 0;
  for (uint32_t i = 0; i < count; ++i, at += serve::kPieceHead) {
    const int x = int(le(message, at, 2));
    const int y = int(le(message, at + 2, 2));
    if (x % serve::kTileSide || y % serve::kTileSide || x >= width || y >= height) {
      throw std::runtime_error("a piece off the picture's tiles");
    }
    const Piece piece{x, y, std::min(serve::kTileSide, width - x),
                      std::min(serve::kTileSide, height - y), uint8_t(le(message, at + 4, 1))};
    if (piece.form != serve::kWholeTile && piece.form != serve::kTileChange) {
      throw std::runtime_error("a piece of an unknown form");
    }
    packed += le(message, at + 6, 4);
    planes += size_t(piece.width) * piece.height * 3;
    pieces.push_back(piece);
  }
  if (at + packed != message.size()) throw std::runtime_error("pieces of another length");
  const std::vector<uint8_t> bytes = inflate_pieces(message.substr(at), planes);
  size_t from = 0;
  for (const Piece& piece : pieces) {
    const size_t plane = size_t(piece.width) * piece.height;
    for (size_t k = 0; k < plane; ++k) {
      const uint8_t green = bytes[from + k];
      const uint8_t red = uint8_t(bytes[from + plane + k] + green);
      const uint8_t blue = uint8_t(bytes[from + 2 * plane + k] + green);
      uint32_t& pixel =
          pixels[size_t(piece.y + int(k) / piece.width) * width + piece.x + int(k) % piece.width];
      if (piece.form == serve::kWholeTile) {
        pixel = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
      } else {
        pixel = uint32_t(uint8_t((pixel >> 16) + red)) << 16 |
                uint32_t(uint8_t((pixel >> 8) + green)) << 8 | uint8_t(pixel + blue);
      }
    }
    from += 3 * plane;
  }
}

}  // namespace serve_test
