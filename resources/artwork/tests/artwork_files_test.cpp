// The generator's output files: every picture present at its size and depth, the resource
// script that lists them, black used for transparency only, and the same bytes on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "artwork_files.h"
#include "expected_pictures.h"
#include "tests/support/child_process.h"
#include "tests/support/text_pattern.h"

namespace {

std::string hex(uint32_t id) {
  std::ostringstream out;
  out << "0x" << std::hex << id;
  return out.str();
}

TEST(ArtworkFiles, EveryPictureHasItsSizeAndDepth) {
  for (const ExpectedPicture& expected : kExpectedPictures) {
    SCOPED_TRACE(hex(expected.id));
    const Bitmap bitmap = artwork_bitmap(expected.id);
    EXPECT_EQ(bitmap.width, expected.width);
    EXPECT_EQ(bitmap.height, expected.height);
    EXPECT_EQ(bitmap.bits_per_pixel, expected.bits);
    EXPECT_EQ(bitmap.palette.size(), size_t{1} << expected.bits) << "the full palette is stored";
  }
}

TEST(ArtworkFiles, ResourceScriptListsEveryBitmapOnceAndTheClickInBritishEnglish) {
  std::ifstream script(artwork_dir() + "/artwork.rc");
  ASSERT_TRUE(script) << "no artwork.rc in " << artwork_dir();
  const TextPattern bitmap_line(R"re(^0x([0-9A-F]{4}) BITMAP "(bitmap_[0-9A-F]{4}\.bmp)"$)re");
  std::multiset<uint32_t> listed;
  bool language = false, click = false;
  std::string line;
  while (std::getline(script, line)) {
    if (const std::optional<MatchGroups> m = bitmap_line.match(line)) {
      const uint32_t id = uint32_t(std::stoul((*m)[1], nullptr, 16));
      listed.insert(id);
      EXPECT_EQ(artwork_dir() + "/" + (*m)[2], bitmap_path(artwork_dir(), id));
    }
    if (line == "LANGUAGE 0x09, 0x02") language = !click && listed.empty();
    if (line == "SND_CLICK RCDATA \"snd_click.wav\"") click = true;
  }
  EXPECT_TRUE(language) << "LANGUAGE 0x09, 0x02 must come before every resource";
  EXPECT_TRUE(click);
  std::multiset<uint32_t> expected;
  for (const ExpectedPicture& p : kExpectedPictures) expected.insert(p.id);
  EXPECT_EQ(listed, expected);
}

// Pure black is transparent on the panel: only palette entry 0 may be black, so no drawn
// pixel (an anti-aliased edge included) can vanish.
TEST(ArtworkFiles, OnlyTheTransparentEntryIsBlack) {
  for (const ExpectedPicture& expected : kExpectedPictures) {
    SCOPED_TRACE(hex(expected.id));
    const Bitmap bitmap = artwork_bitmap(expected.id);
    EXPECT_EQ(bitmap.palette[0], kBlack);
    for (size_t i = 1; i < bitmap.palette.size(); ++i) {
      EXPECT_NE(bitmap.palette[i], kBlack) << "palette entry " << i;
    }
  }
}

std::map<std::string, std::vector<uint8_t>> directory_files(const std::string& dir) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = read_file(entry.path().string());
    }
  }
  return files;
}

int run_generator(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), CORVANE_ARTWORK_GENERATOR);
  return run_command(arguments).status;
}

// A new, empty folder of this process's own: test runs of other build trees may run at the
// same time, so no fixed names.
std::string fresh_dir(const std::string& name) {
  std::string pattern = (std::filesystem::path(testing::TempDir()) / (name + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  std::filesystem::remove_all(pattern);  // the generator creates its output folder itself
  return pattern;
}

TEST(ArtworkGenerator, WritesTheSameBytesOnEveryRun) {
  const auto built = directory_files(artwork_dir());
  ASSERT_GT(built.size(), kExpectedPictures.size());
  for (const char* run : {"corvane_artwork_run_1", "corvane_artwork_run_2"}) {
    SCOPED_TRACE(run);
    const std::string dir = fresh_dir(run);
    ASSERT_EQ(run_generator({"--out", dir, "--fonts", CORVANE_ARTWORK_FONTS}), 0);
    const auto again = directory_files(dir);
    ASSERT_EQ(again.size(), built.size());
    for (const auto& [name, bytes] : built) {
      ASSERT_TRUE(again.count(name)) << name;
      EXPECT_TRUE(again.at(name) == bytes) << name << " differs from the build's copy";
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(ArtworkGenerator, FailsWithoutItsFontsAndWritesNothing) {
  const std::string dir = fresh_dir("corvane_artwork_no_fonts");
  EXPECT_NE(run_generator({"--out", dir, "--fonts", dir + "/no-such-fonts"}), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/artwork.rc"));
  EXPECT_NE(run_generator({"--out", dir}), 0) << "--fonts is required";
}

}  // namespace
