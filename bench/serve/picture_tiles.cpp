/*
 * Turns successive pictures into compressed messages of tiles. TileDiffer compares each picture
 * with its copy of the last and hands out the changed tiles as colour planes plus a deflated
 * difference. TileStore numbers these as shared versions and, from a client's list of versions
 * held, picks a chain of changes or the whole tile. TileUpdate writes that choice as one binary
 * message. The scene's bytes take the same path under the index just past the last tile. A change
 * only fits the version right before it, so the differ's results must reach the store in order.
 */
#include "picture_tiles.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "bench/output/little_endian.h"

namespace serve {

namespace {

// The compressor's settings, chosen on the demo's turning cards (docs/benchmarks.md): a
// tile's change is mostly runs of zeros between short stretches of small numbers, which
// runs and Huffman codes alone take as small as the best level does, some 25 times faster.
constexpr int kLevel = Z_DEFAULT_COMPRESSION;
constexpr int kRawDeflate = -15;  // a 32 KiB window, no zlib header or check
constexpr int kMemoryLevel = 9;
constexpr int kStrategy = Z_RLE;

using output::put_le16;
using output::put_le32;

class Deflater {
 public:
  explicit Deflater(int level = kLevel, int strategy = kStrategy) {
    if (deflateInit2(&stream_, level, Z_DEFLATED, kRawDeflate, kMemoryLevel, strategy) != Z_OK) {
      throw std::runtime_error("cannot start compressing a tile of the served picture");
    }
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  z_stream* get() { return &stream_; }

 private:
  z_stream stream_{};
};

// The planes of a tile's pixels, `stride` bytes from row to row.
void planes_of(const uint8_t* rows, size_t stride, int width, int height, uint8_t* out) {
  const size_t plane = size_t(width) * height;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rows + size_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + size_t(x) * 4, 4);
      const uint8_t green = uint8_t(pixel >> 8);
      const size_t at = size_t(y) * width + x;
      out[at] = green;
      // Wraps modulo 256: red 10 with green 20 is stored as 246, and adding green back gives 266,
      // which is 10 again in a byte.
      out[plane + at] = uint8_t(uint8_t(pixel >> 16) - green);
      out[2 * plane + at] = uint8_t(uint8_t(pixel) - green);
    }
  }
}

}  // namespace

namespace {

std::string deflated(const uint8_t* data, size_t size, Deflater& deflater) {
  z_stream* stream = deflater.get();
  std::string out(deflateBound(stream, uLong(size)) + 16, '\0');
  stream->next_in = const_cast<uint8_t*>(data);
  stream->avail_in = uInt(size);
  stream->next_out = reinterpret_cast<Bytef*>(out.data());
  stream->avail_out = uInt(out.size());
  // The bound holds whatever the input, and a sync flush adds at most its empty block.
  if (deflate(stream, Z_SYNC_FLUSH) != Z_OK || stream->avail_in != 0 || stream->avail_out == 0) {
    throw std::runtime_error("cannot compress a tile of the served picture");
  }
  // total_out counts from the stream's start, so it is this piece's length only because each
  // caller passes a Deflater that has compressed nothing yet.
  out.resize(stream->total_out);
  return out;
}

}  // namespace

std::string deflate_piece(const uint8_t* data, size_t size) {
  // A new compressor for each piece keeps matches from reaching back into earlier data, so a piece
  // can follow whichever others a client happens to need.
  Deflater deflater;
  return deflated(data, size, deflater);
}

std::string deflate_best(const uint8_t* data, size_t size) {
  Deflater deflater(Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY);
  return deflated(data, size, deflater);
}

uint32_t tile_count(int picture_width, int picture_height) {
  const uint32_t columns = uint32_t(picture_width + kTileSide - 1) / kTileSide;
  const uint32_t rows = uint32_t(picture_height + kTileSide - 1) / kTileSide;
  return columns * rows;
}

// In a picture of 130 x 100 there are 3 columns, so index 4 lies in column 1, row 1: x 64, y 64,
// width min(64, 66) = 64, height min(64, 36) = 36. Edge tiles are cut to the picture, not padded.
TileBox tile_box(int picture_width, int picture_height, uint32_t index) {
  const int columns = (picture_width + kTileSide - 1) / kTileSide;
  const int x = int(index % uint32_t(columns)) * kTileSide;
  const int y = int(index / uint32_t(columns)) * kTileSide;
  return {x, y, std::min(kTileSide, picture_width - x), std::min(kTileSide, picture_height - y)};
}

TileChanges TileDiffer::take(const uint8_t* pixels, int stride, int width, int height,
                             uint32_t frame, const std::string& scene) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    throw std::invalid_argument("a served picture of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels");
  }
  const bool fresh = width != width_ || height != height_;
  if (fresh) {
    width_ = width;
    height_ = height;
    last_.assign(size_t(width) * height, 0);
  }
  TileChanges changes{frame, width, height, fresh, {}, {}};
  const uint32_t count = tile_count(width, height);
  std::vector<uint8_t> before;
  for (uint32_t i = 0; i < count; ++i) {
    const TileBox box = tile_box(width, height, i);
    const size_t row_bytes = size_t(box.width) * 4;
    const uint8_t* now = pixels + size_t(box.y) * stride + size_t(box.x) * 4;
    uint32_t* last = &last_[size_t(box.y) * width + box.x];
    // A fresh picture sends every tile without comparing: last_ was just zeroed, so tiles whose
    // pixels are all zero would otherwise look unchanged and be left out.
    bool changed = fresh;
    for (int row = 0; row < box.height && !changed; ++row) {
      changed = std::memcmp(now + size_t(row) * stride, last + size_t(row) * width, row_bytes);
    }
    if (!changed) continue;
    ChangedTile tile{i, std::vector<uint8_t>(size_t(box.width) * box.height * 3), {}};
    planes_of(now, size_t(stride), box.width, box.height, tile.planes.data());
    if (!fresh) {
      before.resize(tile.planes.size());
      planes_of(reinterpret_cast<const uint8_t*>(last), size_t(width) * 4, box.width, box.height,
                before.data());
      // The difference is taken on the planes, not the raw pixels, so the receiver can add it to
      // the planes it holds: 250 to 4 gives 10, and 250 + 10 wraps to 4.
      for (size_t b = 0; b < before.size(); ++b) before[b] = uint8_t(tile.planes[b] - before[b]);
      tile.change = deflate_piece(before.data(), before.size());
    }
    // Only now may the copy be overwritten, since `before` was read from it. Unchanged tiles need
    // no copy because theirs is already equal.
    for (int row = 0; row < box.height; ++row) {
      std::memcpy(last + size_t(row) * width, now + size_t(row) * stride, row_bytes);
    }
    changes.tiles.push_back(std::move(tile));
  }
  // After a change of size a scene that is not empty goes out again even if its bytes are the
  // same, because the store discards its versions then. A difference is made only between equal
  // lengths; otherwise `change` stays empty and the scene goes whole.
  if (scene != last_scene_ || (fresh && !scene.empty())) {
    ChangedTile changed{count, std::vector<uint8_t>(scene.begin(), scene.end()), {}};
    if (!fresh && scene.size() == last_scene_.size()) {
      std::vector<uint8_t> change(scene.size());
      for (size_t b = 0; b < scene.size(); ++b) change[b] = uint8_t(scene[b] - last_scene_[b]);
      changed.change = deflate_piece(change.data(), change.size());
    }
    last_scene_ = scene;
    changes.scene = std::move(changed);
  }
  return changes;
}

TileVersion::TileVersion(uint64_t version, uint64_t previous, std::vector<uint8_t> planes,
                         std::string change)
    : version_(version),
      previous_(previous),
      planes_(std::move(planes)),
      change_(std::move(change)) {}

const std::string& TileVersion::whole() const {
  // Threads that arrive during the first compression wait for it and then share the result. If it
  // throws, the flag stays unset and the next call tries again.
  std::call_once(compressed_, [this] { whole_ = deflate_piece(planes_.data(), planes_.size()); });
  return whole_;
}

bool TileStore::apply(TileChanges&& changes) {
  const bool resized = changes.width != width_ || changes.height != height_;
  if ((tiles_.empty() || resized) && !changes.whole) return false;
  if (resized) {
    width_ = changes.width;
    height_ = changes.height;
    tiles_.assign(tile_count(width_, height_) + 1, {});  // the last for the scene
  }
  frame_ = changes.frame;
  if (changes.scene) {
    scene_bytes_ = uint32_t(changes.scene->planes.size());
    changes.tiles.push_back(std::move(*changes.scene));
  }
  for (ChangedTile& tile : changes.tiles) {
    if (tile.index >= tiles_.size()) throw std::logic_error("a tile outside the served picture");
    std::vector<std::shared_ptr<const TileVersion>>& kept = tiles_[tile.index];
    const bool no_change = changes.whole || tile.change.empty();
    // Zero marks a version with nothing to build on, either the first for this tile or one without
    // a change. Older versions are then dropped, as no chain could lead through it.
    const uint64_t previous = kept.empty() || no_change ? 0 : kept.back()->version();
    if (previous == 0) kept.clear();
    kept.push_back(std::make_shared<const TileVersion>(
        next_version_, previous, std::move(tile.planes), std::move(tile.change)));
    if (kept.size() > kMostChangesSent) kept.erase(kept.begin());
  }
  // All tiles of one call share a number, so a tile's successive versions may skip some, such as
  // 3, 5, 9. Hence each version records its predecessor instead of assuming the number below.
  // Counting from 1 leaves 0 free to mean none.
  ++next_version_;
  return true;
}

void TileStore::drop() {
  tiles_.clear();
  // A size of zero makes the next whole picture count as resized, so the tile list is rebuilt even
  // when the picture has the same size as before.
  width_ = height_ = 0;
  scene_bytes_ = 0;
}

TileUpdate TileStore::update_for(std::vector<uint64_t>& sent) const {
  if (sent.size() != tiles_.size()) sent.assign(tiles_.size(), 0);
  TileUpdate update;
  update.frame_ = frame_;
  update.width_ = width_;
  update.height_ = height_;
  update.scene_bytes_ = scene_bytes_;
  // The scene first: the page composites it before it adds the tiles.
  const uint32_t scene = uint32_t(tiles_.size()) - 1;
  // With 6 tiles the order is 6, 0, 1, ... 5. In an empty store the scene's index wraps around,
  // but the loop never runs to use it.
  for (uint32_t k = 0; k < tiles_.size(); ++k) {
    const uint32_t i = k == 0 ? scene : k - 1;
    const std::vector<std::shared_ptr<const TileVersion>>& kept = tiles_[i];
    if (kept.empty() || sent[i] == kept.back()->version()) continue;
    // The changes from the version the client has, if they are still kept; else whole.
    size_t first = 0;
    while (first < kept.size() && (sent[i] == 0 || kept[first]->previous() != sent[i])) ++first;
    // If the kept versions are 5 (built on 3) and 9 (built on 5), a client at 3 gets both changes
    // and a client at 5 only the last. One at 2 or 0 finds no link and gets version 9 whole.
    if (first == kept.size()) {
      update.pieces_.push_back({i, kept.back(), true});
    } else {
      for (size_t k = first; k < kept.size(); ++k) update.pieces_.push_back({i, kept[k], false});
    }
    sent[i] = kept.back()->version();
  }
  return update;
}

std::string TileUpdate::message() const {
  if (pieces_.empty()) return {};
  // Measuring the pieces also compresses any whole tile not yet needed by a client; the later
  // calls to whole() return the kept string, so the lengths written agree with the bytes appended.
  size_t bytes = kUpdateHead;
  for (const Piece& piece : pieces_) {
    bytes += kPieceHead + (piece.whole ? piece.tile->whole() : piece.tile->change()).size();
  }
  std::string out;
  out.reserve(bytes);
  out += char(kFrameMessage);
  out += char(0);
  put_le16(out, uint32_t(pieces_.size()));
  put_le32(out, frame_);
  put_le16(out, uint32_t(width_));
  put_le16(out, uint32_t(height_));
  put_le32(out, scene_bytes_);
  const uint32_t scene = tile_count(width_, height_);
  for (const Piece& piece : pieces_) {
    const bool is_scene = piece.index == scene;
    const TileBox box = is_scene ? TileBox{} : tile_box(width_, height_, piece.index);
    put_le16(out, uint32_t(box.x));
    put_le16(out, uint32_t(box.y));
    out += char(is_scene ? (piece.whole ? kWholeScene : kSceneChange)
                         : (piece.whole ? kWholeTile : kTileChange));
    out += char(0);
    put_le32(out, uint32_t((piece.whole ? piece.tile->whole() : piece.tile->change()).size()));
  }
  for (const Piece& piece : pieces_)
    out += piece.whole ? piece.tile->whole() : piece.tile->change();
  return out;
}

}  // namespace serve
