// A frame copied for drawing on another thread: the module's later writes to its records do
// not reach the copy, whole records of every kind are copied, and the copy's records stay
// where they were from one capture to the next.
#include <gtest/gtest.h>

#include "bench/run/frame_copy.h"

using cycle::GaugeFrame;

namespace run {
namespace {

struct Records {
  NeedleElement needle{};
  SpriteElement sprite{};
  ElementHeader unknown{};  // a kind the bench does not know: its header alone
};

std::vector<GaugeFrame> frames_of(Records& records, GaugeHeader* gauge) {
  records.needle.header.kind = kKindNeedle;
  records.sprite.header.kind = kKindSprite;
  records.unknown.kind = 99;
  GaugeFrame frame{gauge, {}};
  frame.elements.push_back({&records.needle.header, 12.5});
  frame.elements.push_back({&records.sprite.header, 0.0, 1.5, 2.5, 3.5});
  frame.elements.push_back({&records.unknown});
  return {frame};
}

TEST(FrameCopy, KeepsTheRecordsAndValuesAsCapturedAtAddressesThatStay) {
  Records live;
  GaugeHeader gauge{};
  std::vector<GaugeFrame> frames = frames_of(live, &gauge);
  live.needle.header.image_flags = kHidden;
  live.sprite.host_328[23] = 0x5a;  // the record's last byte
  FrameCopy copy;
  copy.capture(frames);
  const std::vector<GaugeFrame>& kept = copy.frames();

  live.needle.header.image_flags = 0;  // the module's next frame
  live.sprite.scale_x = 7.0;
  frames[0].elements[0].value = 99.0;

  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].gauge, &gauge);
  ASSERT_EQ(kept[0].elements.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(kept[0].elements[i].element, frames[0].elements[i].element);
  }
  EXPECT_EQ(kept[0].elements[0].element->image_flags, kHidden);
  EXPECT_EQ(kept[0].elements[0].value, 12.5);
  const auto* sprite = reinterpret_cast<const SpriteElement*>(kept[0].elements[1].element);
  EXPECT_EQ(sprite->scale_x, 0.0);
  EXPECT_EQ(sprite->host_328[23], 0x5a);
  EXPECT_EQ(kept[0].elements[1].rotation, 3.5);
  EXPECT_EQ(kept[0].elements[2].element->kind, 99u);

  const ElementHeader* first = kept[0].elements[0].element;
  copy.capture(frames);
  EXPECT_EQ(copy.frames()[0].elements[0].element, first) << "a renderer keys what it keeps on it";
  EXPECT_EQ(copy.frames()[0].elements[0].element->image_flags, 0u);
  EXPECT_EQ(copy.frames()[0].elements[0].value, 99.0);
}

}  // namespace
}  // namespace run
