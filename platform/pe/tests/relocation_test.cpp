// Placing an image: at its preferred base when that is free, elsewhere with every absolute
// address moved when it is taken, and refused when it cannot move.
#include <gtest/gtest.h>

#include <optional>

#include "address_blocker.h"
#include "platform/pe/pe_error.h"
#include "platform/pe/relocations.h"
#include "pe_fixtures.h"
#include "pe_test_file.h"

namespace {

constexpr uint32_t kExportsFixtureBase = 0x10000000;  // as its build sets it
constexpr uint32_t kBlockSize = 0x1000;

typedef int(__attribute__((stdcall)) * Bump)();

enum class Placement { kPreferredBaseFree, kPreferredBaseTaken };

class ExportsFixturePlacement : public testing::TestWithParam<Placement> {};

TEST_P(ExportsFixturePlacement, AbsoluteAddressesPointIntoTheMappedImage) {
  const bool taken = GetParam() == Placement::kPreferredBaseTaken;
  // Without this check, something else at the base would force a move and make the free case fail
  // for an unrelated reason. The braces keep the macro's own if and else apart from the outer if.
  if (!taken) { ASSERT_TRUE(AddressBlocker::is_free(kExportsFixtureBase, 0x10000)); }
  std::optional<AddressBlocker> blocker;
  // Taken before the load and held until the test ends, so the loader meets an occupied base.
  if (taken) blocker.emplace(kExportsFixtureBase, kBlockSize);

  auto module = pe::PeModule::load_file(fixture_path("exports_fixture"));
  ASSERT_EQ(module->preferred_base(), kExportsFixtureBase);
  const auto base = reinterpret_cast<uintptr_t>(module->base());
  if (taken) {
    EXPECT_NE(base, kExportsFixtureBase);
  } else {
    EXPECT_EQ(base, kExportsFixtureBase);
  }

  auto* value = static_cast<int*>(module->find_export("fixture_value"));
  // The export is itself a word holding an address, hence the double pointer. If the image moves
  // from 0x10000000 to 0x20000000, a stored 0x10003000 must have become 0x20003000.
  auto* value_address = static_cast<int**>(module->find_export("fixture_value_address"));
  ASSERT_NE(value, nullptr);
  ASSERT_NE(value_address, nullptr);
  // A data word holding an address, and code reaching the global through an absolute address.
  EXPECT_EQ(*value_address, value);
  const auto bump = reinterpret_cast<Bump>(module->find_export("fixture_bump"));
  ASSERT_NE(bump, nullptr);
  // The code adds one to the initial 41. Reading 42 through the export afterwards shows that the
  // code and the export table reach the same word, so the relocations inside the code were applied
  // too.
  EXPECT_EQ(bump(), 42);
  EXPECT_EQ(*value, 42);
}

INSTANTIATE_TEST_SUITE_P(Placements, ExportsFixturePlacement,
                         testing::Values(Placement::kPreferredBaseFree,
                                         Placement::kPreferredBaseTaken),
                         [](const testing::TestParamInfo<Placement>& info) {
                           return info.param == Placement::kPreferredBaseFree
                                      ? "PreferredBaseFree"
                                      : "PreferredBaseTaken";
                         });

TEST(RelocationTest, ImageWithStrippedRelocationsIsRefusedWhenItsBaseIsTaken) {
  PeTestFile file = PeTestFile::from(fixture_path("exports_fixture"));
  const uint32_t characteristics =
      file.file_header_offset() + offsetof(pe::FileHeader, characteristics);
  // Only the flag is set, and only in the copy held in memory. The relocation data is still in the
  // file, so the refusal must come from the flag.
  file.put<uint16_t>(characteristics,
                     file.get<uint16_t>(characteristics) | pe::kFileRelocsStripped);
  // The flag matters only when the image has to move, so the base is occupied before the load.
  AddressBlocker blocker(kExportsFixtureBase, kBlockSize);
  try {
    file.load("stripped.dll");
    FAIL() << "an image that cannot move loaded away from its base";
  } catch (const pe::PeError& error) {
    EXPECT_STREQ(error.what(),
                 "stripped.dll: the image cannot move from its preferred base 0x10000000, which "
                 "is taken: its relocations are stripped");
  }
}

// The words of a 16-byte image, little-endian, as apply_relocations leaves them.
std::vector<uint32_t> words_of(const std::vector<uint8_t>& image) {
  // Expects a length that is a multiple of 4, since the word count rounds down while the copy
  // takes every byte.
  std::vector<uint32_t> words(image.size() / 4);
  memcpy(words.data(), image.data(), image.size());
  return words;
}

TEST(RelocationTest, EveryListedWordMovesByTheDeltaAndOnlyThose) {
  std::vector<uint8_t> image(16);
  const std::vector<uint32_t> start = {0x10001000, 0x10002000, 0x10003000, 0xFFFFFFF0};
  memcpy(image.data(), start.data(), image.size());
  // Offsets 0, 8 and 12 pick the first, third and fourth words, and the second must stay as it
  // was. Offset 12 is also the last one at which a whole word fits. There, 0xFFFFFFF0 + 0x20 is
  // 0x100000010, of which 32 bits keep 0x10.
  pe::apply_relocations(image, {0, 8, 12}, 0x20);
  EXPECT_EQ(words_of(image),
            (std::vector<uint32_t>{0x10001020, 0x10002000, 0x10003020, 0x00000010}))
      << "the last word wraps around as the processor's addition does";
}

TEST(RelocationTest, AWordReachingPastTheImageIsRefusedBeforeAnyWordMoves) {
  // A non-zero fill makes a stray change visible: a patched first word would read 0x11111131.
  std::vector<uint8_t> image(16, 0x11);
  try {
    // A word at 13 would end at 17, one byte past the image. The valid offset 0 is listed first,
    // so an implementation that checked and patched in a single pass would already have changed
    // the image when it threw.
    pe::apply_relocations(image, {0, 13}, 0x20);
    FAIL() << "a word past the end of the image was patched";
  } catch (const pe::PeError& error) {
    EXPECT_STREQ(error.what(), "relocation at RVA 0xd is outside the image (0x10 bytes)");
  }
  EXPECT_EQ(image, std::vector<uint8_t>(16, 0x11));
}

}  // namespace
