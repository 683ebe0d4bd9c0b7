// What the reader makes of an import descriptor: a binding time stamp marks every import of
// that DLL as bound, and only that DLL's.
#include <gtest/gtest.h>

#include "platform/pe/pe_layout.h"
#include "pe_fixtures.h"
#include "pe_test_file.h"

namespace {

TEST(ImportReadingTest, ABindingTimeStampMarksThatDllsImportsAsBound) {
  PeTestFile file = PeTestFile::from(fixture_path("unknown_import_fixture"));
  const uint32_t first_descriptor = file.file_offset(file.directory(pe::kDirectoryImport).rva);
  file.put<uint32_t>(first_descriptor + offsetof(pe::ImportDescriptor, time_stamp), 0x3C000000);

  const pe::PeLayout layout = pe::read_layout(pe::ByteView(file.bytes().data(), file.size()));
  ASSERT_GE(layout.imports.size(), 2u);
  const std::string first_dll = layout.imports.front().dll;
  for (const pe::ImportedFunction& import : layout.imports) {
    EXPECT_EQ(import.bound, import.dll == first_dll) << import.label();
  }
  EXPECT_NE(layout.imports.back().dll, first_dll) << "the fixture imports from one DLL only";
}

}  // namespace
