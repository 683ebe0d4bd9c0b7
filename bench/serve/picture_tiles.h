// The served picture in square tiles, so that a frame goes over the wire as the tiles that
// changed since the client's last one. The drawing side compares each new picture with the
// last and encodes the tiles that differ as PNG (TileDiffer); the store keeps the newest
// encoding of every tile with a version, and builds for each client the update that brings
// what it has to the newest picture, however many frames it missed (TileStore).
//
// An update, a binary WebSocket message, all numbers little-endian:
//   u8 kind (kFrameMessage)  u8 0  u16 tiles  u32 frame  u16 width  u16 height
//   then per tile: u16 x  u16 y  u32 bytes  and that many bytes of PNG
// The tiles are those of a picture of width x height pixels; a client that had another
// size starts a fresh picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace serve {

constexpr int kTileSide = 64;  // pixels
constexpr uint8_t kFrameMessage = 1;
// Far above any panel at any scale a page asks for; the message's fields hold 16 bits.
constexpr int kMaxPictureSide = 16384;

struct EncodedTile {
  uint32_t index;   // row by row
  std::string png;  // RGB, the tile's own size (smaller at the right and bottom edges)
};

struct TileChanges {
  uint32_t frame = 0;
  int width = 0;
  int height = 0;
  std::vector<EncodedTile> tiles;
};

// Tile `index` of a picture of this size.
struct TileBox {
  int x, y, width, height;
};
TileBox tile_box(int picture_width, int picture_height, uint32_t index);
uint32_t tile_count(int picture_width, int picture_height);

class TileDiffer {
 public:
  // The tiles of `pixels` (cairo RGB24 rows, `stride` bytes apart) that differ from the last
  // picture taken; every tile for the first picture and after a change of size.
  TileChanges take(const uint8_t* pixels, int stride, int width, int height, uint32_t frame);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> last_;  // the last picture, rows packed
};

class TileStore {
 public:
  void apply(TileChanges&& changes);
  bool empty() const { return tiles_.empty(); }
  uint32_t frame() const { return frame_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The update that brings a client holding the tile versions `sent` to the newest picture,
  // and `sent` with it; empty when the client has every tile. A `sent` of another size (a
  // new client, a new picture size) gets every tile.
  std::string update_for(std::vector<uint64_t>& sent) const;

 private:
  struct Tile {
    uint64_t version = 0;
    std::string png;
  };
  int width_ = 0;
  int height_ = 0;
  uint32_t frame_ = 0;
  uint64_t next_version_ = 1;  // never reused, so no client's old version ever matches
  std::vector<Tile> tiles_;
};

}  // namespace serve
