// The served picture in square tiles, so that a frame goes over the wire as what changed
// since the client's last one. The picture is what the server's drawing differs from the
// frame's scene (panel_scene.h) as composited, channel by channel modulo 256: the page
// composites the scene itself and adds the picture to it, so a card that turns costs its
// scene's few numbers and only those pixels where the two drawings part. The drawing side compares each new picture with the last and
// compresses the change of every tile that differs (TileDiffer); the store keeps the newest
// versions of every tile and builds for each client the update that brings what it has to
// the newest picture, however many frames it missed (TileStore).
//
// A tile travels as three planes of its pixels, rows packed: green, then red - green, then
// blue - green (bytes, modulo 256; on the panel's greys and white markings the last two are
// mostly zero). A piece of an update is one of two forms:
//   kWholeTile  the planes of the tile's pixels;
//   kTileChange the planes of the change from the version the client has (new - old, byte
//               by byte modulo 256): a card that turns a little in a frame leaves most of it
//               zero, where its whole picture costs twice as much or more.
// A piece is raw DEFLATE, ended by a sync flush and never final, so the pieces of an update
// laid end to end and then kFinalBlock are one DEFLATE stream, inflated in one go.
//
// The scene travels as one more piece, first in an update when it changed, in one of two
// forms: kWholeScene its bytes, kSceneChange their change from the scene the client has
// (byte by byte modulo 256; only between scenes of the same length).
//
// An update, a binary WebSocket message, all numbers little-endian:
//   u8 kind (kFrameMessage)  u8 0  u16 pieces  u32 frame  u16 width  u16 height
//   u32 scene (the newest scene's length in bytes)
//   then per piece: u16 x  u16 y  u8 form  u8 0  u32 bytes   (x, y: 0 for the scene)
//   then the pieces' bytes, in the same order.
// The tiles are those of a picture of width x height pixels; pieces of the same tile are
// applied in order. A client that had another size starts a fresh picture (every piece of
// its first update is whole).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace serve {

constexpr int kTileSide = 64;  // pixels
constexpr uint8_t kFrameMessage = 1;
constexpr size_t kUpdateHead = 16;  // bytes
constexpr size_t kPieceHead = 10;   // bytes
constexpr uint8_t kWholeTile = 0;
constexpr uint8_t kTileChange = 1;
constexpr uint8_t kWholeScene = 2;
constexpr uint8_t kSceneChange = 3;
// A final, empty block of fixed codes: what ends the pieces' stream.
constexpr char kFinalBlock[] = {0x03, 0x00};
// Far above any panel at any scale a page asks for; the message's fields hold 16 bits.
constexpr int kMaxPictureSide = 16384;
// A client this many versions of a tile behind gets the changes one after another; further
// behind, the whole tile, which by then costs less than the changes.
constexpr size_t kMostChangesSent = 2;

// Tile `index` of a picture of this size.
struct TileBox {
  int x, y, width, height;
};
TileBox tile_box(int picture_width, int picture_height, uint32_t index);
uint32_t tile_count(int picture_width, int picture_height);

// Raw DEFLATE of `size` bytes, ended by a sync flush (a piece of an update).
std::string deflate_piece(const uint8_t* data, size_t size);
// The same at zlib's best, for what is sent once (a scene's picture).
std::string deflate_best(const uint8_t* data, size_t size);

struct ChangedTile {
  uint32_t index;               // row by row
  std::vector<uint8_t> planes;  // the new pixels, as planes
  std::string change;           // the change from the last picture's tile, deflated; empty
                                // in a whole picture
};

struct TileChanges {
  uint32_t frame = 0;
  int width = 0;
  int height = 0;
  bool whole = false;  // every tile, with no change to build on (a first picture)
  std::vector<ChangedTile> tiles;
  std::optional<ChangedTile> scene;  // the scene's bytes as `planes`, when it changed
};

class TileDiffer {
 public:
  // The tiles of `pixels` (cairo RGB24 rows, `stride` bytes apart) that differ from the last
  // picture taken, and the scene if it differs from the last; a whole picture the first
  // time and after a change of size.
  TileChanges take(const uint8_t* pixels, int stride, int width, int height, uint32_t frame,
                   const std::string& scene = {});

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> last_;  // the last picture, rows packed
  std::string last_scene_;
};

// One version of a tile, shared by every client that is due it; never changed once stored,
// but for its whole piece, made once when a client first needs it.
class TileVersion {
 public:
  TileVersion(uint64_t version, uint64_t previous, std::vector<uint8_t> planes, std::string change);
  uint64_t version() const { return version_; }
  uint64_t previous() const { return previous_; }  // what `change` applies to; 0 for none
  const std::string& change() const { return change_; }
  // Any thread; the first call compresses.
  const std::string& whole() const;

 private:
  uint64_t version_;
  uint64_t previous_;
  std::vector<uint8_t> planes_;
  std::string change_;
  mutable std::once_flag compressed_;
  mutable std::string whole_;
};

// What one client is due, taken from the store under its owner's lock and put into a
// message outside it (whole pieces may need compressing first).
class TileUpdate {
 public:
  bool empty() const { return pieces_.empty(); }
  std::string message() const;

 private:
  friend class TileStore;
  struct Piece {
    uint32_t index;
    std::shared_ptr<const TileVersion> tile;
    bool whole;
  };
  uint32_t frame_ = 0;
  int width_ = 0;
  int height_ = 0;
  uint32_t scene_bytes_ = 0;
  std::vector<Piece> pieces_;  // the scene's first, if it is due
};

class TileStore {
 public:
  // False, and nothing kept, for changes that have no picture to build on (the store has
  // none yet and they are not whole): the differ must start again with a whole picture.
  bool apply(TileChanges&& changes);
  // Forgets the picture (another panel is shown), to take only a whole one next. Versions go
  // on from where they were, so that a client holding the old picture gets the next whole.
  void drop();
  bool empty() const { return tiles_.empty(); }
  uint32_t frame() const { return frame_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // What brings a client holding the tile versions `sent` (and, last, the scene's) to the
  // newest picture, and `sent` with it; empty when the client has all of it. A `sent` of
  // another size (a new client, a new picture size) gets every tile whole.
  TileUpdate update_for(std::vector<uint64_t>& sent) const;

 private:
  int width_ = 0;
  int height_ = 0;
  uint32_t frame_ = 0;
  uint64_t next_version_ = 1;  // never reused, so no client's old version ever matches
  // Per tile, and last for the scene, its newest kMostChangesSent versions, oldest first.
  std::vector<std::vector<std::shared_ptr<const TileVersion>>> tiles_;
  uint32_t scene_bytes_ = 0;
};

}  // namespace serve
