/*
 * Rebuilds the shown picture from a run of binary messages. apply() sorts each by its first byte:
 * pictures are stored by number, and a frame updates the scene bytes and the tiles of differences.
 * A frame is checked head by head, inflated in one go and applied in piece order, then the scene
 * is composited again if it changed and the differences are added. Changes build on what earlier
 * messages left, so messages must be applied in the order they were sent.
 */
#include "frame_decoder.h"

#include <zlib.h>

#include <stdexcept>

#include "bench/serve/panel_hub.h"
#include "bench/serve/picture_tiles.h"
#include "bench/serve/scene_compositor.h"

namespace serve_test {

namespace {

// Reads a little-endian number of one to four bytes: 34 12 in hex gives 0x1234. Every header field
// goes through here, so a short message throws instead of being read past its end.
uint32_t le(const std::string& s, size_t at, int bytes) {
  if (at + bytes > s.size()) throw std::runtime_error("a frame message cut short");
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | uint8_t(s[at + i]);
  return value;
}

// The pieces and the final block, inflated as one raw DEFLATE stream of `size` bytes.
std::vector<uint8_t> inflate_pieces(const std::string& pieces, size_t size) {
  if (size == 0 && pieces.empty()) return {};
  z_stream stream{};
  // Negative window bits select raw DEFLATE, with no zlib header or checksum, and a window of 32
  // KiB.
  if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("cannot start inflating");
  std::string input = pieces;
  // The pieces alone do not end the stream; without this block inflate would not report
  // Z_STREAM_END.
  input.append(serve::kFinalBlock, sizeof serve::kFinalBlock);
  std::vector<uint8_t> out(size + 1);  // one more, to see a stream longer than its pieces
  stream.next_in = reinterpret_cast<Bytef*>(input.data());
  stream.avail_in = uInt(input.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  // One call is enough, as all input and output space is there. A stream one byte too long fills
  // the spare byte and fails the size check; a longer one never reaches its end and fails the
  // check before it.
  const int result = inflate(&stream, Z_FINISH);
  const size_t made = stream.total_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("pieces that are not one DEFLATE stream");
  if (made != size) throw std::runtime_error("pieces of another size than their tiles");
  out.resize(size);
  return out;
}

}  // namespace

bool is_picture_or_frame(const std::string& message) {
  return !message.empty() && (uint8_t(message[0]) == serve::kFrameMessage ||
                              uint8_t(message[0]) == serve::kPictureMessage);
}

void DecodedPicture::apply(const std::string& message) {
  const uint32_t kind = le(message, 0, 1);
  if (kind == serve::kPictureMessage) return apply_picture(message);
  if (kind == serve::kFrameMessage) return apply_frame(message);
  throw std::runtime_error("not a picture or frame message");
}

void DecodedPicture::apply_picture(const std::string& message) {
  const uint32_t number = le(message, 2, 2);
  Picture picture{int(le(message, 4, 2)), int(le(message, 6, 2)), le(message, 1, 1) != 0, {}};
  picture.bytes = inflate_pieces(
      message.substr(8), size_t(picture.width) * picture.height * (picture.alpha_only ? 1 : 4));
  // Numbers have no gaps: with three pictures held, 2 replaces one, 3 appends and 4 throws.
  if (number > pictures_.size()) throw std::runtime_error("a picture out of order");
  if (number == pictures_.size()) pictures_.emplace_back();
  pictures_[number] = std::move(picture);
}

void DecodedPicture::apply_frame(const std::string& message) {
  const uint32_t count = le(message, 2, 2);
  frame = le(message, 4, 4);
  const int w = int(le(message, 8, 2));
  const int h = int(le(message, 10, 2));
  const size_t scene_size = le(message, 12, 4);
  // Changes cannot be added to a picture of another size, so differences and scene start again
  // from nothing. The numbered pictures are kept.
  if (w != width || h != height) {
    width = w;
    height = h;
    differences_.assign(size_t(w) * h, 0);
    scene_bytes_.clear();
    composited_.clear();
  }
  struct Piece {
    int x, y, width, height;
    uint8_t form;
  };
  std::vector<Piece> pieces;
  // This pass only reads heads: at moves to the first packed byte, packed sums the compressed
  // lengths and planes the inflated ones.
  size_t at = serve::kUpdateHead;
  size_t packed = 0;
  size_t planes = 0;
  for (uint32_t i = 0; i < count; ++i, at += serve::kPieceHead) {
    const uint8_t form = uint8_t(le(message, at + 4, 1));
    packed += le(message, at + 6, 4);
    if (form == serve::kWholeScene || form == serve::kSceneChange) {
      if (!pieces.empty() && pieces.back().form != serve::kWholeScene &&
          pieces.back().form != serve::kSceneChange) {
        throw std::runtime_error("a scene after the tiles");
      }
      pieces.push_back({0, 0, 0, 0, form});
      planes += scene_size;
      continue;
    }
    const int x = int(le(message, at, 2));
    const int y = int(le(message, at + 2, 2));
    if (x % serve::kTileSide || y % serve::kTileSide || x >= width || y >= height) {
      throw std::runtime_error("a piece off the picture's tiles");
    }
    if (form != serve::kWholeTile && form != serve::kTileChange) {
      throw std::runtime_error("a piece of an unknown form");
    }
    // Tiles at the right and bottom edges are cut to the picture: were the side 32, a picture 100
    // wide would end in a tile 4 wide.
    const Piece piece{x, y, std::min(serve::kTileSide, width - x),
                      std::min(serve::kTileSide, height - y), form};
    planes += size_t(piece.width) * piece.height * 3;
    pieces.push_back(piece);
  }
  if (at + packed != message.size()) throw std::runtime_error("pieces of another length");
  const std::vector<uint8_t> bytes = inflate_pieces(message.substr(at), planes);
  size_t from = 0;
  std::optional<serve::Scene> before;
  // Decoded before the loop overwrites scene_bytes_, as the compositor needs the earlier scene
  // too.
  if (!scene_bytes_.empty()) before = serve::decode_scene(scene_bytes_);
  bool scene_changed = false;
  for (const Piece& piece : pieces) {
    if (piece.form == serve::kWholeScene || piece.form == serve::kSceneChange) {
      if (piece.form == serve::kWholeScene) {
        scene_bytes_.assign(reinterpret_cast<const char*>(&bytes[from]), scene_size);
      } else {
        if (scene_bytes_.size() != scene_size) throw std::runtime_error("a scene change misfit");
        // Bytes add modulo 256, so a change can lower a value: 10 plus 250 gives 4.
        for (size_t k = 0; k < scene_size; ++k)
          scene_bytes_[k] = char(scene_bytes_[k] + bytes[from + k]);
      }
      from += scene_size;
      scene_changed = true;
      continue;
    }
    const size_t plane = size_t(piece.width) * piece.height;
    // The planes hold green, red minus green and blue minus green. With green 200 and a red byte
    // of 246, red is 446 - 256 = 190.
    for (size_t k = 0; k < plane; ++k) {
      const uint8_t green = bytes[from + k];
      const uint8_t red = uint8_t(bytes[from + plane + k] + green);
      const uint8_t blue = uint8_t(bytes[from + 2 * plane + k] + green);
      uint32_t& pixel = differences_[size_t(piece.y + int(k) / piece.width) * width + piece.x +
                                     int(k) % piece.width];
      if (piece.form == serve::kWholeTile) {
        pixel = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
      } else {
        // Each channel is added and wrapped by itself, so no carry spills into its neighbour.
        pixel = uint32_t(uint8_t((pixel >> 16) + red)) << 16 |
                uint32_t(uint8_t((pixel >> 8) + green)) << 8 | uint8_t(pixel + blue);
      }
    }
    from += 3 * plane;
  }
  if (scene_changed) {
    std::vector<serve::PictureView> views;
    // The views point into the stored pictures' bytes, so pictures_ must stay untouched until
    // compositing is done.
    for (const Picture& p : pictures_) {
      views.push_back(
          {p.bytes.data(), p.width * (p.alpha_only ? 1 : 4), p.width, p.height, p.alpha_only});
    }
    const serve::Scene scene = serve::decode_scene(scene_bytes_);
    if (scene.width != width || scene.height != height) {
      throw std::runtime_error("a scene of another size than its picture");
    }
    serve::SceneCompositor(std::move(views))
        .composite(scene, before ? &*before : nullptr, composited_);
  }
  // Runs for every frame, since tiles may change under an unchanged scene. Channels wrap here as
  // well: a composited 250 with a difference of 16 shows 10.
  pixels.resize(differences_.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t d = differences_[i], s = composited_.empty() ? 0 : composited_[i];
    pixels[i] = uint32_t(uint8_t((s >> 16) + (d >> 16))) << 16 |
                uint32_t(uint8_t((s >> 8) + (d >> 8))) << 8 | uint8_t(s + d);
  }
}

}  // namespace serve_test
