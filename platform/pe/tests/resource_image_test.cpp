// DLLs mapped for their resources alone: checked like a module, copied as the file has them,
// read-only, with no import bound, no relocation applied and no code run; their resources
// found through the base as through a loaded module's instance handle.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/pe/pe_error.h"
#include "platform/pe/pe_layout.h"
#include "platform/pe/resource_image.h"
#include "pe_fixtures.h"
#include "pe_test_file.h"
#include "platform/win32_stand_ins.h"
#include "resource_dll.h"

namespace {

constexpr int kCycles = 200;
constexpr uint16_t kBritishEnglish = 2057;
constexpr uint16_t kLanguageNeutral = 0;
const LPCSTR kRawData = integer_resource_name(kResourceTypeRawData);

// The resource's bytes as the platform's lookup finds them through the module handle, or
// "(none)".
std::string resource_text(void* module, LPCSTR name) {
  HRSRC resource = platform::find_resource(module, name, kRawData);
  if (resource == nullptr) return "(none)";
  const void* bytes = platform::lock_resource(platform::load_resource(module, resource));
  return std::string(static_cast<const char*>(bytes), platform::size_of_resource(module, resource));
}

std::vector<uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The permissions /proc/self/maps gives the page holding address, as "r--p".
std::string permissions_at(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const size_t dash = line.find('-');
    const size_t space = line.find(' ');
    const uintptr_t start = std::stoul(line.substr(0, dash), nullptr, 16);
    const uintptr_t end = std::stoul(line.substr(dash + 1, space - dash - 1), nullptr, 16);
    if (at >= start && at < end) return line.substr(space + 1, 4);
  }
  return "unmapped";
}

TEST(ResourceImageTest, TheShippedModulesResourcesAreFoundThroughTheBase) {
  auto image = pe::ResourceImage::load_file(gau_path());
  const std::string click = resource_text(image->base(), "SND_CLICK");
  ASSERT_EQ(click.size(), 1176u);
  EXPECT_EQ(click.substr(0, 4), "RIFF");
  EXPECT_EQ(click.substr(8, 4), "WAVE");
  EXPECT_EQ(image->name(), gau_path());
}

// The exports fixture's entry routine records its call in fixture_entry_reason, and one of its
// data words holds an absolute address that a relocation would move; as data, both stay as
// the file has them, and every section's bytes are the file's.
TEST(ResourceImageTest, SectionsAreTheFilesBytesWithNoEntryCallAndNoRelocation) {
  const std::vector<uint8_t> bytes = read_bytes(fixture_path("exports_fixture"));
  const pe::PeLayout layout = pe::read_layout(pe::ByteView(bytes.data(), bytes.size()));
  auto image = pe::ResourceImage::load_file(fixture_path("exports_fixture"));
  const auto* base = static_cast<const uint8_t*>(image->base());
  EXPECT_NE(reinterpret_cast<uintptr_t>(base), layout.file.optional().image_base)
      << "a data file leaves the preferred base free";
  ASSERT_FALSE(layout.relocations.empty());
  for (const pe::Section& section : layout.file.sections()) {
    SCOPED_TRACE(section.label());
    EXPECT_EQ(memcmp(base + section.rva, bytes.data() + section.raw_offset, section.file_bytes), 0);
  }
  for (const pe::Export& entry : layout.exports) {
    if (entry.name != "fixture_entry_reason") continue;
    uint32_t reason;
    memcpy(&reason, base + entry.rva, sizeof reason);
    EXPECT_EQ(reason, 0xFFFFFFFFu) << "the entry routine ran";
  }
}

// The unknown-import fixture cannot be loaded to run (two of its imports have no stand-in);
// as data it maps, and its import address table keeps the file's words.
TEST(ResourceImageTest, ImportsAreNeitherBoundNorRequired) {
  const std::vector<uint8_t> bytes = read_bytes(fixture_path("unknown_import_fixture"));
  const pe::PeLayout layout = pe::read_layout(pe::ByteView(bytes.data(), bytes.size()));
  ASSERT_EQ(layout.imports.size(), 3u);
  auto image = pe::ResourceImage::load_file(fixture_path("unknown_import_fixture"));
  const auto* base = static_cast<const uint8_t*>(image->base());
  for (const pe::ImportedFunction& import : layout.imports) {
    SCOPED_TRACE(import.label());
    uint32_t slot;
    memcpy(&slot, base + import.slot_rva, sizeof slot);
    EXPECT_EQ(slot, *layout.file.bytes_at(import.slot_rva, 4)->read<uint32_t>(0));
  }
}

TEST(ResourceImageTest, TheWholeImageIsReadOnly) {
  auto image = pe::ResourceImage::load_file(fixture_path("exports_fixture"));
  for (uint32_t offset = 0; offset < image->size(); offset += 0x1000) {
    EXPECT_EQ(permissions_at(static_cast<uint8_t*>(image->base()) + offset), "r--p")
        << "at offset " << pe::hex(offset);
  }
}

TEST(ResourceImageTest, ADamagedFileIsRefusedByNameAndLeavesNothingMapped) {
  PeTestFile file = PeTestFile::from(gau_path());
  const uint32_t resources = file.directory(pe::kDirectoryResource).rva;
  file.bytes().resize(file.section(file.section_of(resources)).raw_offset + 16);
  try {
    pe::ResourceImage::load(pe::ByteView(file.bytes().data(), file.size()), "cut.gau");
    FAIL() << "a truncated file mapped";
  } catch (const pe::PeError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("cut.gau: ", 0), 0u) << error.what();
  }
  EXPECT_THROW(pe::ResourceImage::load_file(gau_path() + ".missing"), pe::PeError);
}

TEST(ResourceImageTest, MappingManyTimesLeavesNothingBehind) {
  const size_t descriptors = descriptor_count();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    auto image = pe::ResourceImage::load_file(gau_path());
    ASSERT_EQ(resource_text(image->base(), "SND_CLICK").size(), 1176u) << "cycle " << cycle;
    const auto base = reinterpret_cast<uintptr_t>(image->base());
    const uint32_t size = image->size();
    image.reset();
    ASSERT_FALSE(range_is_mapped(base, size)) << "cycle " << cycle;
  }
  EXPECT_EQ(descriptor_count(), descriptors);
}

// The tests' own DLL maker: every name with its languages, the language-neutral one first,
// and nothing it was not given.
TEST(ResourceDllTest, MapsWithExactlyTheResourcesItWasGiven) {
  const std::vector<uint8_t> file = resource_dll({
      {"SND_CLICK", kBritishEnglish, text_bytes("click")},
      {"ODD", kBritishEnglish, text_bytes("odd length")},
      {"BILINGUAL", kBritishEnglish, text_bytes("english")},
      {"BILINGUAL", kLanguageNeutral, text_bytes("neutral")},
      {"EMPTY", kBritishEnglish, {}},
  });
  auto image = pe::ResourceImage::load(pe::ByteView(file.data(), file.size()), "made.dll");
  EXPECT_EQ(resource_text(image->base(), "SND_CLICK"), "click");
  EXPECT_EQ(resource_text(image->base(), "snd_click"), "click");
  EXPECT_EQ(resource_text(image->base(), "ODD"), "odd length");
  EXPECT_EQ(resource_text(image->base(), "BILINGUAL"), "neutral");
  EXPECT_EQ(resource_text(image->base(), "EMPTY"), "");
  EXPECT_EQ(resource_text(image->base(), "OTHER"), "(none)");

  const std::vector<uint8_t> empty = resource_dll({});
  auto nothing = pe::ResourceImage::load(pe::ByteView(empty.data(), empty.size()), "empty.dll");
  EXPECT_EQ(resource_text(nothing->base(), "SND_CLICK"), "(none)");
}

}  // namespace
