// Resource lookup over a loaded image, by the host through the stand-ins and by the DLL's own
// code through its bound imports: integer and string names, "#id" names, the language choice.
#include <gtest/gtest.h>

#include <string>

#include "bench/pe/pe_module.h"
#include "pe_fixtures.h"
#include "platform/win32.h"

namespace {

// One row of the table that both lookup tests run, so the host's route and the DLL's own route are
// held to the same answers.
struct Lookup {
  const char* label;
  LPCSTR name;
  LPCSTR type;
  const char* expected;  // the resource's text, or null when it must not be found
};

// The rows cover each way to write a name or type. "#7" must mean the same as the integer 7, and
// "#10" the same as RT_RCDATA. "GREET" must not match "GREETING", so a comparison that stops at
// the shorter name fails. A name that exists under RT_RCDATA must not be found under RT_VERSION.
const Lookup kLookups[] = {
    {"string name", "GREETING", RT_RCDATA, "hello from the resource"},
    {"string name in another case", "greeting", RT_RCDATA, "hello from the resource"},
    {"integer name", MAKEINTRESOURCEA(7), RT_RCDATA, "seven"},
    {"integer name written #7", "#7", RT_RCDATA, "seven"},
    {"string type #10", "GREETING", "#10", "hello from the resource"},
    {"language-neutral version first", "BILINGUAL", RT_RCDATA, "neutral"},
    {"missing name", "ABSENT", RT_RCDATA, nullptr},
    {"missing integer name", MAKEINTRESOURCEA(8), RT_RCDATA, nullptr},
    {"name of another type", "GREETING", RT_VERSION, nullptr},
    {"prefix of a name", "GREET", RT_RCDATA, nullptr},
    {"null name", nullptr, RT_RCDATA, nullptr},
};

// Loads the fixture DLL once for all tests of the suite, which only read from it.
class ResourceLookupTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The static member is a plain pointer, so ownership is released from the smart pointer here
    // and ended by the delete in TearDownTestSuite.
    module_ = pe::PeModule::load_file(fixture_path("platform_fixture")).release();
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  // The address where the image is loaded serves as its module handle, as in Windows.
  static HMODULE instance() { return static_cast<HMODULE>(module_->base()); }
  static pe::PeModule* module_;
};
pe::PeModule* ResourceLookupTest::module_ = nullptr;

std::string text_of(const void* bytes, DWORD size) {
  return std::string(static_cast<const char*>(bytes), size);
}

TEST_F(ResourceLookupTest, HostFindsTheImagesResources) {
  // The trace names the row in a failure message. A failed ASSERT ends the whole test, so the rows
  // after it do not run.
  for (const Lookup& lookup : kLookups) {
    SCOPED_TRACE(lookup.label);
    HRSRC resource = FindResourceA(instance(), lookup.name, lookup.type);
    if (lookup.expected == nullptr) {
      EXPECT_EQ(resource, nullptr);
      // A row that expects nothing stops here, as there is no resource to load or measure.
      continue;
    }
    ASSERT_NE(resource, nullptr);
    const void* bytes = LockResource(LoadResource(instance(), resource));
    ASSERT_NE(bytes, nullptr);
    // windres stores the string without a terminator.
    EXPECT_EQ(text_of(bytes, SizeofResource(instance(), resource)), lookup.expected);
  }
}

// Must agree with the exported function's calling convention. Under stdcall the called function
// removes the arguments from the stack, so a mismatch would leave the stack pointer wrong after
// the call.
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

// Uses no fixture, since these calls must fail cleanly with no image loaded.
TEST(ResourceLookupWithoutImageTest, NullOrForeignModuleFindsNothing) {
  EXPECT_EQ(FindResourceA(nullptr, "GREETING", RT_RCDATA), nullptr);
  // A zeroed block has no "MZ" signature, so it must be turned down as a module. It is real memory
  // of 4096 bytes, which lets the lookup read where the headers would be.
  static const uint8_t not_an_image[0x1000] = {};
  EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(const_cast<uint8_t*>(not_an_image)), "GREETING",
                          RT_RCDATA),
            nullptr);
  // Null is what a failed FindResourceA returns, so passing it on must give null and 0.
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

}  // namespace
