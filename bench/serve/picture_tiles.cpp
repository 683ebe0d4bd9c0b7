#include "picture_tiles.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "bench/handles/cairo_handles.h"

namespace serve {

namespace {

constexpr size_t kUpdateHead = 12;
constexpr size_t kTileHead = 8;

void put16(std::string& out, uint32_t value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string encode_tile(const uint8_t* pixels, int stride, const TileBox& box) {
  // The tile's rows inside the picture's, without a copy.
  const handles::OwnedCairoSurface tile(cairo_image_surface_create_for_data(
      const_cast<uint8_t*>(pixels) + size_t(box.y) * stride + size_t(box.x) * 4, CAIRO_FORMAT_RGB24,
      box.width, box.height, stride));
  std::string png;
  if (cairo_surface_write_to_png_stream(tile.get(), append_png, &png) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode a tile of the served picture as PNG");
  }
  return png;
}

}  // namespace

uint32_t tile_count(int picture_width, int picture_height) {
  const uint32_t columns = uint32_t(picture_width + kTileSide - 1) / kTileSide;
  const uint32_t rows = uint32_t(picture_height + kTileSide - 1) / kTileSide;
  return columns * rows;
}

TileBox tile_box(int picture_width, int picture_height, uint32_t index) {
  const int columns = (picture_width + kTileSide - 1) / kTileSide;
  const int x = int(index % uint32_t(columns)) * kTileSide;
  const int y = int(index / uint32_t(columns)) * kTileSide;
  return {x, y, std::min(kTileSide, picture_width - x), std::min(kTileSide, picture_height - y)};
}

TileChanges TileDiffer::take(const uint8_t* pixels, int stride, int width, int height,
                             uint32_t frame) {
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
  TileChanges changes{frame, width, height, {}};
  const uint32_t count = tile_count(width, height);
  for (uint32_t i = 0; i < count; ++i) {
    const TileBox box = tile_box(width, height, i);
    const size_t row_bytes = size_t(box.width) * 4;
    bool changed = fresh;
    for (int row = box.y; row < box.y + box.height; ++row) {
      const uint8_t* now = pixels + size_t(row) * stride + size_t(box.x) * 4;
      uint32_t* before = &last_[size_t(row) * width + box.x];
      if (std::memcmp(now, before, row_bytes) != 0) {
        changed = true;
        std::memcpy(before, now, row_bytes);
      }
    }
    if (changed) changes.tiles.push_back({i, encode_tile(pixels, stride, box)});
  }
  return changes;
}

void TileStore::apply(TileChanges&& changes) {
  if (changes.width != width_ || changes.height != height_) {
    width_ = changes.width;
    height_ = changes.height;
    tiles_.assign(tile_count(width_, height_), Tile{});
  }
  frame_ = changes.frame;
  for (EncodedTile& tile : changes.tiles) {
    if (tile.index >= tiles_.size()) throw std::logic_error("a tile outside the served picture");
    tiles_[tile.index] = {next_version_, std::move(tile.png)};
  }
  ++next_version_;
}

std::string TileStore::update_for(std::vector<uint64_t>& sent) const {
  if (sent.size() != tiles_.size()) sent.assign(tiles_.size(), 0);
  std::vector<uint32_t> due;
  size_t bytes = kUpdateHead;
  for (uint32_t i = 0; i < tiles_.size(); ++i) {
    if (tiles_[i].version == 0 || sent[i] == tiles_[i].version) continue;
    due.push_back(i);
    bytes += kTileHead + tiles_[i].png.size();
  }
  if (due.empty()) return {};
  std::string out;
  out.reserve(bytes);
  out += char(kFrameMessage);
  out += char(0);
  put16(out, uint32_t(due.size()));
  put32(out, frame_);
  put16(out, uint32_t(width_));
  put16(out, uint32_t(height_));
  for (const uint32_t i : due) {
    const TileBox box = tile_box(width_, height_, i);
    put16(out, uint32_t(box.x));
    put16(out, uint32_t(box.y));
    put32(out, uint32_t(tiles_[i].png.size()));
    out += tiles_[i].png;
    sent[i] = tiles_[i].version;
  }
  return out;
}

}  // namespace serve
