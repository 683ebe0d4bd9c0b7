// The served picture in tiles: a client that takes an update only now and then (a slow page)
// still ends with exactly the newest picture, and a client in step gets only the tiles that
// changed.
#include "bench/serve/picture_tiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "frame_decoder.h"

namespace serve_test {
namespace {

using serve::kTileSide;

// A picture in cairo's RGB24 rows, with a stride wider than its rows.
struct TestPicture {
  TestPicture(int w, int h) : width(w), height(h), stride(w * 4 + 12), bytes(size_t(stride) * h) {}
  void fill(int x0, int y0, int w, int h, uint32_t rgb) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) std::memcpy(&bytes[size_t(y) * stride + x * 4], &rgb, 4);
    }
  }
  uint32_t at(int x, int y) const {
    uint32_t p;
    std::memcpy(&p, &bytes[size_t(y) * stride + x * 4], 4);
    return p & 0xFFFFFF;
  }
  int width, height, stride;
  std::vector<uint8_t> bytes;
};

void expect_same(const DecodedPicture& decoded, const TestPicture& picture) {
  ASSERT_EQ(decoded.width, picture.width);
  ASSERT_EQ(decoded.height, picture.height);
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) wrong += decoded.at(x, y) != picture.at(x, y);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(PictureTiles, ASlowClientEndsWithTheNewestPicture) {
  // Edges that are not whole tiles on both sides.
  TestPicture picture(3 * kTileSide + 17, 2 * kTileSide + 5);
  serve::TileDiffer differ;
  serve::TileStore store;
  DecodedPicture steady, slow;
  std::vector<uint64_t> steady_sent, slow_sent;
  std::mt19937 random(7);
  for (uint32_t frame = 1; frame <= 60; ++frame) {
    const int w = 1 + int(random() % 40);
    const int h = 1 + int(random() % 40);
    picture.fill(int(random() % uint32_t(picture.width - w)),
                 int(random() % uint32_t(picture.height - h)), w, h, random() & 0xFFFFFF);
    store.apply(
        differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, frame));
    const std::string update = store.update_for(steady_sent);
    if (!update.empty()) steady.apply(update);
    if (frame % 7 == 0) slow.apply(store.update_for(slow_sent));
  }
  slow.apply(store.update_for(slow_sent));
  expect_same(steady, picture);
  expect_same(slow, picture);
  EXPECT_EQ(slow.frame, 60u);
  EXPECT_TRUE(store.update_for(slow_sent).empty()) << "a client that has every tile gets none";
}

TEST(PictureTiles, OnlyTheTilesThatChangedAreSent) {
  TestPicture picture(4 * kTileSide, 3 * kTileSide);
  serve::TileDiffer differ;
  EXPECT_EQ(differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, 1)
                .tiles.size(),
            12u);
  EXPECT_TRUE(differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, 2)
                  .tiles.empty());
  // One pixel on the corner of four tiles.
  picture.fill(2 * kTileSide - 1, kTileSide - 1, 2, 2, 0xFF0000);
  const serve::TileChanges changes =
      differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, 3);
  std::vector<uint32_t> indices;
  for (const serve::EncodedTile& tile : changes.tiles) indices.push_back(tile.index);
  EXPECT_EQ(indices, (std::vector<uint32_t>{1, 2, 5, 6}));
}

TEST(PictureTiles, ANewSizeStartsAFreshPicture) {
  serve::TileDiffer differ;
  serve::TileStore store;
  DecodedPicture client;
  std::vector<uint64_t> sent;
  TestPicture small(kTileSide, kTileSide);
  small.fill(0, 0, kTileSide, kTileSide, 0x123456);
  store.apply(differ.take(small.bytes.data(), small.stride, small.width, small.height, 1));
  client.apply(store.update_for(sent));
  TestPicture large(2 * kTileSide + 1, kTileSide + 3);
  large.fill(0, 0, large.width, large.height, 0x123456);
  store.apply(differ.take(large.bytes.data(), large.stride, large.width, large.height, 2));
  client.apply(store.update_for(sent));
  expect_same(client, large);
}

}  // namespace
}  // namespace serve_test
