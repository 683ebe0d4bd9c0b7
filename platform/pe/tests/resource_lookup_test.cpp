// Resource lookup over a loaded image, by the host through the stand-ins and by the DLL's own
// code through its bound imports: integer and string names, "#id" names, the language choice.
#include <gtest/gtest.h>

#include <string>

#include "platform/pe/pe_module.h"
#include "pe_fixtures.h"
#include "platform/win32_stand_ins.h"

namespace {

// Runs one table of name and type pairs through two routes: the host calls the platform functions
// directly, and the fixture DLL searches through its own exported function. Both routes must give
// the table's answer, so a row added to it is checked twice. The image is loaded once, before the
// suite's first test, and shared by the tests of the fixture class. The last test stands apart
// because it checks handles that have no image behind them.
constexpr uintptr_t kResourceTypeVersion = 16;  // RT_VERSION
const LPCSTR kRawData = integer_resource_name(kResourceTypeRawData);
const LPCSTR kVersion = integer_resource_name(kResourceTypeVersion);

struct Lookup {
  const char* label;
  // May be a real string, a null, or a small integer carried in the pointer itself, so it must not
  // be printed as text; failures are traced by label instead.
  LPCSTR name;
  LPCSTR type;
  const char* expected;  // the resource's text, or null when it must not be found
};

const Lookup kLookups[] = {
    {"string name", "GREETING", kRawData, "hello from the resource"},
    {"string name in another case", "greeting", kRawData, "hello from the resource"},
    {"integer name", integer_resource_name(7), kRawData, "seven"},
    {"integer name written #7", "#7", kRawData, "seven"},
    {"string type #10", "GREETING", "#10", "hello from the resource"},
    {"language-neutral version first", "BILINGUAL", kRawData, "neutral"},
    {"missing name", "ABSENT", kRawData, nullptr},
    {"missing integer name", integer_resource_name(8), kRawData, nullptr},
    {"name of another type", "GREETING", kVersion, nullptr},
    {"prefix of a name", "GREET", kRawData, nullptr},
    {"null name", nullptr, kRawData, nullptr},
};

class ResourceLookupTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // release() hands the module to the raw static pointer, so TearDownTestSuite must delete it.
    module_ = pe::PeModule::load_file(fixture_path("platform_fixture")).release();
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  static HMODULE instance() { return module_->base(); }
  static pe::PeModule* module_;
};
pe::PeModule* ResourceLookupTest::module_ = nullptr;

std::string text_of(const void* bytes, DWORD size) {
  return std::string(static_cast<const char*>(bytes), size);
}

TEST_F(ResourceLookupTest, HostFindsTheImagesResources) {
  for (const Lookup& lookup : kLookups) {
    SCOPED_TRACE(lookup.label);
    HRSRC resource = platform::find_resource(instance(), lookup.name, lookup.type);
    if (lookup.expected == nullptr) {
      EXPECT_EQ(resource, nullptr);
      continue;
    }
    ASSERT_NE(resource, nullptr);
    const void* bytes = platform::lock_resource(platform::load_resource(instance(), resource));
    // text_of builds a string from this pointer, so a null must end the test here.
    ASSERT_NE(bytes, nullptr);
    // windres stores the string without a terminator.
    EXPECT_EQ(text_of(bytes, platform::size_of_resource(instance(), resource)), lookup.expected);
  }
}

// The stdcall attribute must match the export: the callee pops the three arguments, and a mismatch
// would leave the stack pointer wrong after the call.
typedef const void*(__attribute__((stdcall)) * FindResource)(LPCSTR name, LPCSTR type, DWORD* size);

TEST_F(ResourceLookupTest, DllFindsItsOwnResourcesThroughItsImports) {
  const auto find = reinterpret_cast<FindResource>(module_->find_export("fixture_find_resource"));
  ASSERT_NE(find, nullptr);
  for (const Lookup& lookup : kLookups) {
    SCOPED_TRACE(lookup.label);
    DWORD size = 0;
    const void* bytes = find(lookup.name, lookup.type, &size);
    if (lookup.expected == nullptr) {
      EXPECT_EQ(bytes, nullptr);
    } else {
      ASSERT_NE(bytes, nullptr);
      EXPECT_EQ(text_of(bytes, size), lookup.expected);
    }
  }
}

TEST(ResourceLookupWithoutImageTest, NullOrForeignModuleFindsNothing) {
  EXPECT_EQ(platform::find_resource(nullptr, "GREETING", kRawData), nullptr);
  // A page of readable zeros: a non-null address with no PE headers, so the lookup must reject it
  // by its content.
  static const uint8_t not_an_image[0x1000] = {};
  EXPECT_EQ(platform::find_resource(const_cast<uint8_t*>(not_an_image), "GREETING", kRawData),
            nullptr);
  EXPECT_EQ(platform::load_resource(nullptr, nullptr), nullptr);
  EXPECT_EQ(platform::size_of_resource(nullptr, nullptr), 0u);
}

}  // namespace
