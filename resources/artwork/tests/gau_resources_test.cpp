// The resources built into corvane.gau, read back from the file: every bitmap and the click
// exactly as the generator wrote them, the version resource, all in English (United Kingdom).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "artwork_files.h"
#include "expected_pictures.h"
#include "pe_resources.h"

namespace {

constexpr uint16_t kBritishEnglish = 0x0809;
constexpr size_t kBitmapFileHeaderSize = 14;

// Parses the file on the first call and keeps the result for the whole run. The tests can
// therefore hold pointers to its elements, as the bitmap test does in its map.
const std::vector<PeResource>& gau_resources() {
  static const std::vector<PeResource> resources = read_pe_resources(read_file(CORVANE_GAU_PATH));
  return resources;
}

std::string hex(uint32_t id) {
  std::ostringstream out;
  out << "0x" << std::hex << id;
  return out.str();
}

TEST(GauResources, CarryEveryBitmapExactlyAsGenerated) {
  std::map<uint32_t, const PeResource*> bitmaps;
  for (const PeResource& r : gau_resources()) {
    if (r.type_id != kResourceBitmap) continue;
    // A named resource has id 0, so it could not be matched with the table by number.
    EXPECT_TRUE(r.name.empty()) << "bitmap named " << r.name;
    // emplace refuses an id that is already present, which is how a duplicate shows up.
    EXPECT_TRUE(bitmaps.emplace(r.id, &r).second) << "bitmap " << hex(r.id) << " twice";
  }
  std::set<uint32_t> expected_ids;
  for (const ExpectedPicture& expected : kExpectedPictures) {
    SCOPED_TRACE(hex(expected.id));
    expected_ids.insert(expected.id);
    ASSERT_TRUE(bitmaps.count(expected.id)) << "missing from corvane.gau";
    const std::vector<uint8_t> file = read_file(bitmap_path(artwork_dir(), expected.id));
    // A bitmap resource is the .bmp file without its first 14 bytes, so these are dropped before
    // the bytes are compared.
    const std::vector<uint8_t> dib(file.begin() + kBitmapFileHeaderSize, file.end());
    EXPECT_TRUE(bitmaps.at(expected.id)->data == dib) << "differs from the generated file";
    const Bitmap bitmap = parse_bitmap_resource(bitmaps.at(expected.id)->data);
    EXPECT_EQ(bitmap.width, expected.width);
    EXPECT_EQ(bitmap.height, expected.height);
    EXPECT_EQ(bitmap.bits_per_pixel, expected.bits);
  }
  std::set<uint32_t> carried;
  for (const auto& [id, r] : bitmaps) carried.insert(id);
  // Each expected id was found above; comparing the sets now catches the extra ones.
  EXPECT_EQ(carried, expected_ids) << "no bitmap beyond the trees' pictures";
}

TEST(GauResources, CarryTheClickAsTheRawDataResourceSndClick) {
  int found = 0;
  for (const PeResource& r : gau_resources()) {
    if (r.type_id != kResourceRawData) continue;
    ++found;
    EXPECT_EQ(r.name, "SND_CLICK");
    EXPECT_TRUE(r.data == read_file(artwork_dir() + "/snd_click.wav"));
  }
  // Without this count the loop would pass on a file that carries no raw data at all.
  EXPECT_EQ(found, 1);
}

TEST(GauResources, AreAllBritishEnglishBitmapsClickAndVersion) {
  // read_pe_resources returns an empty list for an image without resources, and the loop below
  // would then check nothing.
  ASSERT_FALSE(gau_resources().empty());
  int versions = 0;
  for (const PeResource& r : gau_resources()) {
    SCOPED_TRACE("type " + std::to_string(r.type_id) + " " + hex(r.id) + r.name);
    EXPECT_EQ(r.language, kBritishEnglish);
    EXPECT_TRUE(r.type_name.empty());
    EXPECT_TRUE(r.type_id == kResourceBitmap || r.type_id == kResourceRawData ||
                r.type_id == kResourceVersion);
    // The comparison adds 1 for a version resource and 0 for others.
    versions += r.type_id == kResourceVersion;
  }
  EXPECT_EQ(versions, 1);
}

}  // namespace
