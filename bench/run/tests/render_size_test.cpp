// The warning of a render that would fill a disk: the figure and its parts in the units a
// user reads, and no warning for a render of ordinary size.
#include "bench/run/render_size.h"

#include <gtest/gtest.h>

namespace run {
namespace {

TEST(RenderSize, ByteCountsReadInDecimalUnits) {
  const struct {
    std::uintmax_t bytes;
    const char* text;
  } cases[] = {{999, "999 bytes"},        {1000, "1.0 KB"},
               {111'400, "111 KB"},       {999'949, "1000 KB"},
               {999'950, "1.0 MB"},       {159'000'000, "159 MB"},
               {4'000'000'000, "4.0 GB"}, {12'300'000'000'000, "12 TB"}};
  for (const auto& c : cases) EXPECT_EQ(byte_count(c.bytes), c.text) << c.bytes;
}

TEST(RenderSize, OnlyARenderOfMoreThanAFewGigabytesIsWarnedOf) {
  // An hour of the demo: 36,000 files of 111 KB and a 159 MB track.
  EXPECT_EQ(large_render_warning(36'000, 111'000, 159'000'000, false),
            "this render writes about 4.2 GB: 36000 PNG files of about 111 KB and a 159 MB "
            "sound track");
  EXPECT_EQ(large_render_warning(36'000, 111'000, 159'000'000, true),
            "this render writes at most about 4.2 GB: 36000 PNG files of about 111 KB and a "
            "159 MB sound track");
  // Ten minutes of it, and a limit reached exactly.
  EXPECT_EQ(large_render_warning(6'000, 111'000, 26'000'000, false), std::nullopt);
  EXPECT_EQ(large_render_warning(1, kLargeRenderBytes, 0, false), std::nullopt);
  EXPECT_NE(large_render_warning(1, kLargeRenderBytes, 1, false), std::nullopt);
}

}  // namespace
}  // namespace run
