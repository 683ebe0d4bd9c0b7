// The served picture in tiles: a client that takes an update only now and then (a slow page)
// still ends with exactly the newest picture, a client in step gets only the changes of the
// tiles that changed, one a little behind the changes it lacks, one far behind whole tiles.
#include "bench/serve/picture_tiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "bench/serve/panel_scene.h"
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

// The forms of an update's pieces, in order.
std::vector<uint8_t> piece_forms(const std::string& update) {
  std::vector<uint8_t> forms;
  const size_t count = uint8_t(update[2]) | size_t(uint8_t(update[3])) << 8;
  for (size_t i = 0; i < count; ++i) {
    forms.push_back(uint8_t(update[serve::kUpdateHead + i * serve::kPieceHead + 4]));
  }
  return forms;
}

TEST(PictureTiles, EveryClientEndsWithTheNewestPicture) {
  // Edges that are not whole tiles on both sides.
  TestPicture picture(3 * kTileSide + 17, 2 * kTileSide + 5);
  serve::TileDiffer differ;
  serve::TileStore store;
  // Clients that take an update every frame, every second, third and seventh frame.
  const std::vector<uint32_t> periods = {1, 2, 3, 7};
  std::vector<DecodedPicture> clients(periods.size());
  std::vector<std::vector<uint64_t>> sent(periods.size());
  std::mt19937 random(7);
  // A scene that changes in most frames, now and then in length (then it goes whole).
  serve::Scene scene{picture.width, picture.height, {}};
  std::string scene_bytes;
  for (uint32_t frame = 1; frame <= 60; ++frame) {
    const int w = 1 + int(random() % 40);
    const int h = 1 + int(random() % 40);
    picture.fill(int(random() % uint32_t(picture.width - w)),
                 int(random() % uint32_t(picture.height - h)), w, h, random() & 0xFFFFFF);
    if (frame % 5 == 1) scene.gauges.resize(1 + random() % 4);
    if (frame % 3) scene.gauges[random() % scene.gauges.size()].clip.x = int(random() % 300);
    scene_bytes = serve::encode_scene(scene);
    ASSERT_TRUE(store.apply(differ.take(picture.bytes.data(), picture.stride, picture.width,
                                        picture.height, frame, scene_bytes)));
    for (size_t c = 0; c < periods.size(); ++c) {
      if (frame % periods[c]) continue;
      const std::string update = store.update_for(sent[c]).message();
      if (!update.empty()) clients[c].apply(update);
    }
  }
  for (size_t c = 0; c < periods.size(); ++c) {
    SCOPED_TRACE("a client taking one update in " + std::to_string(periods[c]));
    const std::string last = store.update_for(sent[c]).message();
    if (!last.empty()) clients[c].apply(last);
    expect_same(clients[c], picture);
    EXPECT_EQ(clients[c].scene_bytes(), scene_bytes);
    EXPECT_EQ(clients[c].frame, 60u);
    EXPECT_TRUE(store.update_for(sent[c]).empty()) << "a client that has every tile gets none";
  }
}

TEST(PictureTiles, AClientGetsTheChangesItLacksOrTheWholeTile) {
  struct Case {
    uint32_t frames_behind;
    std::vector<uint8_t> forms;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, {serve::kTileChange}},
      {2, {serve::kTileChange, serve::kTileChange}},
      {3, {serve::kWholeTile}},
      {9, {serve::kWholeTile}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames_behind) + " frames behind");
    TestPicture picture(2 * kTileSide, kTileSide);
    serve::TileDiffer differ;
    serve::TileStore store;
    DecodedPicture client;
    std::vector<uint64_t> sent;
    ASSERT_TRUE(store.apply(
        differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, 1)));
    const std::string first = store.update_for(sent).message();
    EXPECT_EQ(piece_forms(first), (std::vector<uint8_t>{serve::kWholeTile, serve::kWholeTile}));
    client.apply(first);
    // A bar that moves one pixel a frame within the second tile.
    for (uint32_t frame = 2; frame < 2 + c.frames_behind; ++frame) {
      picture.fill(kTileSide + int(frame), 10, 1, 20, 0xF0E0D0 + frame);
      ASSERT_TRUE(store.apply(
          differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, frame)));
    }
    const std::string update = store.update_for(sent).message();
    EXPECT_EQ(piece_forms(update), c.forms);
    client.apply(update);
    expect_same(client, picture);
  }
}

TEST(PictureTiles, AStoreWithoutAPictureTakesOnlyAWholeOne) {
  // A scale watched afresh while the drawing still has the last picture it took.
  TestPicture picture(kTileSide, kTileSide);
  serve::TileDiffer differ;
  differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, 1);
  picture.fill(3, 3, 5, 5, 0xABCDEF);
  serve::TileStore store;
  EXPECT_FALSE(store.apply(
      differ.take(picture.bytes.data(), picture.stride, picture.width, picture.height, 2)));
  EXPECT_TRUE(store.empty());
  serve::TileDiffer fresh;
  EXPECT_TRUE(store.apply(
      fresh.take(picture.bytes.data(), picture.stride, picture.width, picture.height, 2)));
  DecodedPicture client;
  std::vector<uint64_t> sent;
  client.apply(store.update_for(sent).message());
  expect_same(client, picture);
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
  for (const serve::ChangedTile& tile : changes.tiles) indices.push_back(tile.index);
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
  client.apply(store.update_for(sent).message());
  TestPicture large(2 * kTileSide + 1, kTileSide + 3);
  large.fill(0, 0, large.width, large.height, 0x123456);
  store.apply(differ.take(large.bytes.data(), large.stride, large.width, large.height, 2));
  client.apply(store.update_for(sent).message());
  expect_same(client, large);
}

// Another panel of the same size (an edit, a scenario started again): the store is dropped
// and takes the new panel whole, and a client holding the last one's tiles gets every tile
// whole, whatever versions it holds.
TEST(PictureTiles, AClientOfADroppedPictureGetsTheNextOneWhole) {
  TestPicture last(2 * kTileSide, kTileSide);
  last.fill(0, 0, last.width, last.height, 0x102030);
  serve::TileDiffer differ;
  serve::TileStore store;
  DecodedPicture client;
  std::vector<uint64_t> sent;
  ASSERT_TRUE(store.apply(differ.take(last.bytes.data(), last.stride, last.width, last.height, 1)));
  client.apply(store.update_for(sent).message());
  store.drop();
  EXPECT_TRUE(store.empty());
  TestPicture next(last.width, last.height);
  next.fill(0, 0, next.width, next.height, 0xC0B0A0);
  serve::TileDiffer fresh;
  ASSERT_TRUE(store.apply(fresh.take(next.bytes.data(), next.stride, next.width, next.height, 1)));
  const std::string update = store.update_for(sent).message();
  ASSERT_FALSE(update.empty()) << "nothing of the next picture";
  EXPECT_EQ(piece_forms(update), (std::vector<uint8_t>{serve::kWholeTile, serve::kWholeTile}));
  client.apply(update);
  expect_same(client, next);
}

}  // namespace
}  // namespace serve_test
