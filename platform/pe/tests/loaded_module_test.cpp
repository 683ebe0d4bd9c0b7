// The shipped corvane.gau through load_gau_module, as the host uses it: its two records, its
// image as the instance handle, and its own resources found through that handle.
#include <gtest/gtest.h>

#include <optional>

#include "address_blocker.h"
#include "bench/host/gau_module.h"
#include "platform/pe/pe_error.h"
#include "pe_fixtures.h"
#include "pe_test_file.h"
#include "platform/win32_stand_ins.h"

namespace {

constexpr uintptr_t kVersionResourceId = 1;
constexpr uintptr_t kResourceTypeVersion = 16;  // RT_VERSION

// Compares the distance from the start instead of computing start + size, which could wrap around
// in 32 bits. For an image at 0x10000000 of size 0x5000, 0x10004FFF is inside and 0x10005000 is
// not. Only the first byte of the object is tested, not its whole extent.
bool inside(const void* image, uint32_t size, const void* address) {
  const auto start = reinterpret_cast<uintptr_t>(image);
  const auto at = reinterpret_cast<uintptr_t>(address);
  return at >= start && at - start < size;
}

enum class Placement { kPreferredBaseFree, kPreferredBaseTaken };

class ShippedModulePlacement : public testing::TestWithParam<Placement> {};

// Every address in Linkage, and the name of each gauge it lists, lies in the mapped image:
// the relocations were applied wherever the image landed.
TEST_P(ShippedModulePlacement, LinkageAddressesLieInTheImage) {
  // The preferred base and the image size come from the file's header, so the expectations do not
  // depend on what the loader reports.
  const auto preferred = PeTestFile::from(gau_path()).optional();
  std::optional<AddressBlocker> blocker;
  // The blocker must exist before the load and stay alive through it. Being optional, it is built
  // only for the taken case and releases its block when the test ends. Holding the start of the
  // range is enough, as the image needs all of it.
  if (GetParam() == Placement::kPreferredBaseTaken) blocker.emplace(preferred.image_base, 0x1000);

  auto module = host::load_gau_module(gau_path());
  const void* image = module->instance_handle();
  const uint32_t size = preferred.image_size;
  if (GetParam() == Placement::kPreferredBaseTaken) {
    EXPECT_NE(reinterpret_cast<uintptr_t>(image), preferred.image_base);
  }
  const Linkage* linkage = module->linkage();
  ASSERT_TRUE(inside(image, size, linkage));
  EXPECT_EQ(linkage->module_id, kModuleId);
  EXPECT_TRUE(inside(image, size, reinterpret_cast<const void*>(linkage->module_start)));
  EXPECT_TRUE(inside(image, size, reinterpret_cast<const void*>(linkage->module_end)));
  int gauges = 0;
  // The list ends with a null pointer. Each pointer is asserted to lie in the image before it is
  // followed, so one that was not relocated ends the test instead of reading stray memory.
  for (GaugeHeader* const* gauge = linkage->gauges; *gauge != nullptr; ++gauge, ++gauges) {
    ASSERT_TRUE(inside(image, size, *gauge));
    ASSERT_TRUE(inside(image, size, (*gauge)->name));
    // The bound keeps the read short even if the name has no terminator.
    EXPECT_GT(strnlen((*gauge)->name, 8), 0u);
    EXPECT_TRUE(inside(image, size, reinterpret_cast<const void*>((*gauge)->service)));
  }
  // An empty list would pass through the loop without a single check.
  EXPECT_GT(gauges, 0);
  // The module calls a routine of its own through the relocated pointer.
  linkage->module_start();
}

INSTANTIATE_TEST_SUITE_P(Placements, ShippedModulePlacement,
                         testing::Values(Placement::kPreferredBaseFree,
                                         Placement::kPreferredBaseTaken),
                         [](const testing::TestParamInfo<Placement>& info) {
                           // The generated names may hold only letters, digits and underscores, as
                           // they become part of the test's name.
                           return info.param == Placement::kPreferredBaseFree
                                      ? "PreferredBaseFree"
                                      : "PreferredBaseTaken";
                         });

TEST(GauModuleTest, ImportTableStartsEmptyForTheHostToFill) {
  auto module = host::load_gau_module(gau_path());
  ImportTable* imports = module->import_table();
  ASSERT_NE(imports, nullptr);
  EXPECT_EQ(imports->import_id, kImportId);
  EXPECT_EQ(imports->panel, nullptr);
  EXPECT_NE(module->description().find(gau_path()), std::string::npos);
}

TEST(GauModuleTest, UnderscoreNamesAreTheSameRecords) {
  auto module = pe::PeModule::load_file(gau_path());
  EXPECT_EQ(module->find_export("Linkage"), module->find_export("_Linkage"));
  EXPECT_EQ(module->find_export("ImportTable"), module->find_export("_ImportTable"));
  // Needed beside the two comparisons above, which would also hold if both spellings were missing.
  EXPECT_NE(module->find_export("Linkage"), nullptr);
  EXPECT_EQ(module->find_export("linkage"), nullptr);
}

// The version resource, found by the resource stand-ins through the instance handle.
TEST(GauModuleTest, InstanceHandleLeadsToTheModulesOwnResources) {
  auto module = host::load_gau_module(gau_path());
  HMODULE instance = module->instance_handle();
  // The name comes first and the type second, in the order of FindResourceA.
  HRSRC resource = platform::find_resource(instance, integer_resource_name(kVersionResourceId),
                                           integer_resource_name(kResourceTypeVersion));
  ASSERT_NE(resource, nullptr);
  const DWORD size = platform::size_of_resource(instance, resource);
  const auto* bytes = static_cast<const uint8_t*>(
      platform::lock_resource(platform::load_resource(instance, resource)));
  ASSERT_NE(bytes, nullptr);
  // Keeps the reads below in range: the last one is at 7 + 2 * 15 = 37.
  ASSERT_GT(size, 40u);
  // VS_VERSIONINFO: its own length, then after three words the key in UTF-16.
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<int>(size));
  const char key[] = "VS_VERSION_INFO";
  // sizeof counts the terminator, so 16 characters are compared and the key must also end where
  // expected. Each takes two bytes from offset 6 on, the high one being zero for these ASCII
  // letters.
  for (size_t i = 0; i < sizeof key; ++i) {
    EXPECT_EQ(bytes[6 + 2 * i], static_cast<uint8_t>(key[i])) << "at " << i;
    EXPECT_EQ(bytes[7 + 2 * i], 0) << "at " << i;
  }
}

TEST(GauModuleTest, MissingFileIsReportedByPath) {
  const std::string path = gau_path() + ".missing";
  try {
    host::load_gau_module(path);
    FAIL() << "a missing file loaded";
  } catch (const std::runtime_error& error) {
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(std::string(error.what()).rfind(path + ": cannot open", 0), 0u) << error.what();
  }
}

TEST(GauModuleTest, DllWithoutTheRecordsIsRefusedByName) {
  try {
    host::load_gau_module(fixture_path("exports_fixture"));
    FAIL() << "a DLL without Linkage was taken for a gauge module";
  } catch (const pe::PeError& error) {
    // The fixture itself is a loadable DLL, as other tests show, so the refusal comes from the
    // missing record and not from the PE reader.
    EXPECT_EQ(std::string(error.what()), fixture_path("exports_fixture") + ": exports no Linkage");
  }
}

}  // namespace
