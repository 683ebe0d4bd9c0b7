// Damaged copies of corvane.gau and of the fixtures: each is refused with a message naming
// the field at fault and its value, and none makes the loader read or write out of bounds
// (the sanitized run checks that).
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/pe/pe_error.h"
#include "pe_fixtures.h"
#include "pe_test_file.h"

namespace {

using pe::hex;

// Ends the section's file data with bytes that are not zero and returns their RVA: a string
// starting there has no terminator inside the section.
uint32_t unterminated_rva(PeTestFile& file, int section_index) {
  constexpr uint32_t kRunLength = 8;
  const pe::SectionHeader s = file.section(section_index);
  // The smaller of the two sizes marks the end of the bytes that are both in the file and in the
  // mapped section. At address 0x3000 with raw size 0x200 and virtual size 0x1F4, the run starts
  // at 0x31EC.
  const uint32_t rva = s.virtual_address + std::min(s.raw_size, s.virtual_size) - kRunLength;
  file.fill_to_section_end(rva, 'A');
  return rva;
}

uint32_t import_descriptor_offset(const PeTestFile& file, int index) {
  // Import descriptors lie back to back from the directory's RVA, so only the first needs
  // converting to a file offset.
  return file.file_offset(file.directory(pe::kDirectoryImport).rva) +
         index * sizeof(pe::ImportDescriptor);
}

uint32_t export_header_offset(const PeTestFile& file) {
  return file.file_offset(file.directory(pe::kDirectoryExport).rva);
}

// The low 12 bits of a relocation entry: its offset within the block's page.
constexpr uint16_t kRelocationOffsetBits = 0x0FFF;

uint32_t relocation_offset(const PeTestFile& file) {
  // This is the header of block 0; that block's entries follow right after it.
  return file.file_offset(file.directory(pe::kDirectoryBaseRelocation).rva);
}

// File offset of entry `index` of the resource directory at `directory` (a tree offset).
uint32_t resource_entry_offset(const PeTestFile& file, uint32_t directory, uint32_t index) {
  // Tree offsets count from the start of the resource directory, so its file offset is added
  // first. With a 16-byte header and 8-byte entries, entry 2 of the directory at 0x30 lies 0x50
  // bytes into the tree.
  return file.file_offset(file.directory(pe::kDirectoryResource).rva) + directory +
         sizeof(pe::ResourceDirectory) + index * sizeof(pe::ResourceDirectoryEntry);
}

// Tree offset that entry `index` of the directory at `directory` points at.
uint32_t resource_target(const PeTestFile& file, uint32_t directory, uint32_t index) {
  const auto entry =
      file.get<pe::ResourceDirectoryEntry>(resource_entry_offset(file, directory, index));
  // Dropping the subdirectory flag lets the same helper follow entries to directories and to data
  // records.
  return entry.offset & pe::kResourceOffsetMask;
}

// The first resource of the tree: the tree offsets of its name directory, its language
// directory and its data entry, and the ids of its three entries.
struct ResourcePath {
  uint32_t names, languages, data;
  std::string label;  // "type 2, name 4096, language 2057"
};
// Follows entry 0 at each of the three levels. The names are printed as numbers, so this suits a
// tree whose first entries carry integer ids. The label has to be spelled as the loader's messages
// spell it.
ResourcePath first_resource(const PeTestFile& file) {
  auto id = [&](uint32_t directory) {
    const auto entry =
        file.get<pe::ResourceDirectoryEntry>(resource_entry_offset(file, directory, 0));
    return std::to_string(entry.name);
  };
  ResourcePath path{};
  // The order matters: each offset is found by reading the directory located just before it.
  path.names = resource_target(file, 0, 0);
  path.languages = resource_target(file, path.names, 0);
  path.data = resource_target(file, path.languages, 0);
  path.label = "type " + id(0) + ", name " + id(path.names) + ", language " + id(path.languages);
  return path;
}

// Field is deduced from the value, so the argument's type sets how many bytes are written. That is
// why callers pass uint16_t{...} for 16-bit fields and unsigned constants for 32-bit ones; a wider
// type would overwrite the neighbouring field.
template <typename Field>
void put_field(PeTestFile& file, uint32_t record_offset, size_t field_offset, Field value) {
  file.put<Field>(record_offset + static_cast<uint32_t>(field_offset), value);
}

struct Damage {
  // Doubles as the suffix of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  const char* file;  // "corvane.gau" or a fixture name
  // Damages the file and returns a part of the message the loader must give.
  std::function<std::string(PeTestFile&)> apply;
};

// Rebuilds the loader's text from the damaged header, so call it after the damage is done.
std::string section_end_message(const PeTestFile& file, int index) {
  const pe::SectionHeader s = file.section(index);
  // A section name that fills its 8 bytes has no terminator, hence strnlen. The end is added in 64
  // bits, as the message shows it even when it passes 4 GiB.
  return "section " + std::to_string(index) + " (" + std::string(s.name, strnlen(s.name, 8)) +
         ") ends at " + hex(uint64_t{s.raw_offset} + s.raw_size) + ", file is " + hex(file.size()) +
         " bytes";
}

// Each case changes its own copy of the file, so the order of the table does not matter. Where a
// number depends on how the file was built, the expected text is computed from the file instead of
// being written out.
const Damage kDamages[] = {
    {"EmptyFile", "corvane.gau",
     [](PeTestFile& f) {
       f.bytes().clear();
       return std::string("file is 0x0 bytes, too short for a DOS header");
     }},
    {"TruncatedInHeaders", "corvane.gau",
     [](PeTestFile& f) {
       f.bytes().resize(0x100);
       return std::string("file is 0x100 bytes");
     }},
    {"TruncatedInSections", "corvane.gau",
     [](PeTestFile& f) {
       // Halving the file must leave the section headers in place but cut into some section's
       // data: the loop has no bound of its own and stops at the first section that now ends past
       // the file, the one expected in the message.
       f.bytes().resize(f.size() / 2);
       for (int i = 0;; ++i) {
         const pe::SectionHeader s = f.section(i);
         if (uint64_t{s.raw_offset} + s.raw_size > f.size()) return section_end_message(f, i);
       }
     }},
    {"SectionOutsideFile", "corvane.gau",
     [](PeTestFile& f) {
       // An offset equal to the file size is one past the last byte, so even one byte of section
       // data would lie outside.
       put_field(f, f.section_offset(1), offsetof(pe::SectionHeader, raw_offset),
                 static_cast<uint32_t>(f.size()));
       return section_end_message(f, 1);
     }},
    {"SectionOffsetWrapsAround", "corvane.gau",
     [](PeTestFile& f) {
       // In 32 bits, this offset plus a raw size of 0x200 would wrap to 0x100 and look as if it
       // fitted; the expected message holds the true end, 0x100000100 in that example.
       put_field(f, f.section_offset(1), offsetof(pe::SectionHeader, raw_offset), 0xFFFFFF00u);
       return section_end_message(f, 1);
     }},
    {"BadDosMagic", "corvane.gau",
     [](PeTestFile& f) {
       // The right magic with its two bytes swapped, so a reader that took the wrong byte order
       // would accept it.
       f.put<uint16_t>(0, 0x4D5A);
       return std::string("DOS header magic is 0x4d5a, expected 0x5a4d");
     }},
    {"NtHeadersBeyondFile", "corvane.gau",
     [](PeTestFile& f) {
       // The 4-byte signature and 20-byte file header add 0x18, which carries the end past 32
       // bits: 0xFFFFFFF0 + 0x18 = 0x100000008.
       f.put<uint32_t>(offsetof(pe::DosHeader, nt_offset), 0xFFFFFFF0u);
       return std::string("NT headers at 0xfffffff0 end at 0x100000008");
     }},
    {"MachineNotI386", "corvane.gau",
     [](PeTestFile& f) {
       put_field(f, f.file_header_offset(), offsetof(pe::FileHeader, machine), uint16_t{0x8664});
       return std::string("machine is 0x8664, expected 0x14c (i386)");
     }},
    {"NotADll", "corvane.gau",
     [](PeTestFile& f) {
       const uint32_t at = f.file_header_offset() + offsetof(pe::FileHeader, characteristics);
       // Clears one bit and keeps the other characteristics as they were, so nothing else about
       // the header changes.
       f.put<uint16_t>(at, f.get<uint16_t>(at) & ~pe::kFileDll);
       return std::string("lack the DLL bit 0x2000");
     }},
    {"Pe32PlusMagic", "corvane.gau",
     [](PeTestFile& f) {
       put_field(f, f.optional_offset(), offsetof(pe::OptionalHeader32, magic), uint16_t{0x20B});
       return std::string("optional header magic is 0x20b, expected 0x10b");
     }},
    {"SectionAlignmentNotPowerOfTwo", "corvane.gau",
     [](PeTestFile& f) {
       // One more than 0x1000, so two bits are set and the value cannot be a power of two.
       put_field(f, f.optional_offset(), offsetof(pe::OptionalHeader32, section_alignment),
                 0x1001u);
       return std::string("section alignment 0x1001 is not a power of two");
     }},
    {"ImageSizeBelowLastSection", "corvane.gau",
     [](PeTestFile& f) {
       const int last = f.section_count() - 1;
       // The image now stops where the last section starts, so that section's end falls outside
       // it. The expected text breaks off before the RVA.
       const uint32_t small = f.section(last).virtual_address;
       put_field(f, f.optional_offset(), offsetof(pe::OptionalHeader32, image_size), small);
       const pe::SectionHeader s = f.section(last);
       return "section " + std::to_string(last) + " (" + std::string(s.name, strnlen(s.name, 8)) +
              ") ends at RVA";
     }},
    {"SectionsOverlap", "corvane.gau",
     [](PeTestFile& f) {
       // Section 1 now starts at the same address as section 0, which is before section 0 ends.
       put_field(f, f.section_offset(1), offsetof(pe::SectionHeader, virtual_address),
                 f.section(0).virtual_address);
       return std::string("before the end of section 0 (.text)");
     }},
    {"EntryPointInData", "corvane.gau",
     [](PeTestFile& f) {
       // The export directory serves as an address known to be in the file; the case relies on it
       // lying in a section that is not executable.
       const uint32_t data = f.directory(pe::kDirectoryExport).rva;
       put_field(f, f.optional_offset(), offsetof(pe::OptionalHeader32, entry_point), data);
       return "entry point RVA " + hex(data) + " is not inside an executable section";
     }},
    {"ThreadLocalStorage", "corvane.gau",
     [](PeTestFile& f) {
       f.put(f.directory_offset(pe::kDirectoryTls), pe::DataDirectory{0x2000, 0x18});
       return std::string("thread-local storage (TLS directory at RVA 0x2000)");
     }},
    {"RelocationBlockOfSizeZero", "corvane.gau",
     [](PeTestFile& f) {
       // The page RVA is left alone, because a header with both fields zero would count as the end
       // of the table. A size of 0 is below the 8-byte header and would otherwise keep the reader
       // on this block for ever.
       put_field(f, relocation_offset(f), offsetof(pe::BaseRelocationBlock, block_size), 0u);
       return "relocation block 0 (at RVA " + hex(f.directory(pe::kDirectoryBaseRelocation).rva) +
              ") has size 0x0";
     }},
    {"RelocationBlockPastDirectory", "corvane.gau",
     [](PeTestFile& f) {
       // The value is even and larger than a header, so it passes the size rule and reaches the
       // range check. Block 0 starts at offset 0, so its reported end equals the size.
       put_field(f, relocation_offset(f), offsetof(pe::BaseRelocationBlock, block_size),
                 0xFFFFFFF8u);
       return std::string("ends at 0xfffffff8, past the end of the relocation directory");
     }},
    {"RelocationOfUnsupportedType", "corvane.gau",
     [](PeTestFile& f) {
       // Entry 5 lies 8 + 2 * 5 = 18 bytes into the block, and the new entry is (10 << 12) | 0x24
       // = 0xA024. The five entries before it stay as they are and must be accepted for the
       // message to name entry 5.
       const uint32_t entry = relocation_offset(f) + sizeof(pe::BaseRelocationBlock) + 2 * 5;
       f.put<uint16_t>(entry, static_cast<uint16_t>((pe::kRelocationDir64 << 12) | 0x24));
       return std::string("relocation block 0 (at RVA ") +
              hex(f.directory(pe::kDirectoryBaseRelocation).rva) +
              ") entry 5 has type 10 (DIR64); only HIGHLOW (3) and padding (0) are supported";
     }},
    {"RelocationOutsideImage", "corvane.gau",
     [](PeTestFile& f) {
       // With the page at the very end of the image, whatever offset entry 0 holds falls outside:
       // for an image of 0x8000 bytes, entry 0x3010 patches RVA 0x8010. Entry 0 must not be
       // padding, which the reader skips.
       put_field(f, relocation_offset(f), offsetof(pe::BaseRelocationBlock, page_rva),
                 f.optional().image_size);
       // The entry keeps its offset within the page, wherever the build placed it.
       const uint16_t entry =
           f.get<uint16_t>(relocation_offset(f) + sizeof(pe::BaseRelocationBlock));
       return std::string("entry 0 patches RVA ") +
              hex(f.optional().image_size + (entry & kRelocationOffsetBits)) +
              ", outside the image";
     }},
    {"ImportDllNameWithoutEnd", "platform_fixture",
     [](PeTestFile& f) {
       const uint32_t descriptor = import_descriptor_offset(f, 0);
       const uint32_t name =
           unterminated_rva(f, f.section_of(f.directory(pe::kDirectoryImport).rva));
       // The name field is redirected to a run of 'A' bytes that reaches the end of the section's
       // data, so a search for the terminator finds none.
       put_field(f, descriptor, offsetof(pe::ImportDescriptor, dll_name), name);
       return "import 0 DLL name at RVA " + hex(name) + " has no terminating zero";
     }},
    {"ImportFunctionNameWithoutEnd", "platform_fixture",
     [](PeTestFile& f) {
       const auto descriptor = f.get<pe::ImportDescriptor>(import_descriptor_offset(f, 0));
       const uint32_t name = unterminated_rva(f, f.section_of(descriptor.lookup_table));
       // A lookup entry points at a 2-byte hint with the name right behind it. Storing name - 2
       // puts the name itself at the start of the run, the RVA that the message gives.
       f.put<uint32_t>(f.file_offset(descriptor.lookup_table), name - 2);
       return "import 0 (KERNEL32.dll) function 0 name at RVA " + hex(name) +
              " has no terminating zero";
     }},
    {"ImportListWithoutEnd", "platform_fixture",
     [](PeTestFile& f) {
       const uint32_t run =
           unterminated_rva(f, f.section_of(f.directory(pe::kDirectoryImport).rva));
       // The directory now starts inside the run of 'A' bytes, so no all-zero descriptor turns up
       // before the section's data ends.
       f.put(f.directory_offset(pe::kDirectoryImport), pe::DataDirectory{run, 0x28});
       return "import directory at RVA " + hex(run) + " has no terminating entry";
     }},
    {"ImportSlotOutsideImage", "platform_fixture",
     [](PeTestFile& f) {
       // The slot starts inside the image, but its 4 bytes run 2 past the end, so a check of the
       // start alone would miss it.
       put_field(f, import_descriptor_offset(f, 0), offsetof(pe::ImportDescriptor, address_table),
                 f.optional().image_size - 2);
       return "import 0 (KERNEL32.dll): address-table slot 0 at RVA " +
              hex(f.optional().image_size - 2) + " is outside the image";
     }},
    {"ExportNameWithoutEnd", "corvane.gau",
     [](PeTestFile& f) {
       const auto header = f.get<pe::ExportDirectory>(export_header_offset(f));
       const uint32_t name = unterminated_rva(f, f.section_of(header.names));
       // The names table holds RVAs, so its first element is overwritten with the address of the
       // unterminated run; the table itself stays valid.
       f.put<uint32_t>(f.file_offset(header.names), name);
       return "export 0 name at RVA " + hex(name) + " has no terminating zero";
     }},
    {"ExportOrdinalBeyondTable", "corvane.gau",
     [](PeTestFile& f) {
       const auto header = f.get<pe::ExportDirectory>(export_header_offset(f));
       // The name stays readable, so the message can quote it; only the index paired with it is
       // out of range.
       f.put<uint16_t>(f.file_offset(header.name_ordinals), 100);
       return std::string("export 0 (ImportTable) has address index 100, the address table has 4");
     }},
    {"ExportOutsideImage", "corvane.gau",
     [](PeTestFile& f) {
       const auto header = f.get<pe::ExportDirectory>(export_header_offset(f));
       const uint32_t outside = f.optional().image_size + 0x10;
       f.put<uint32_t>(f.file_offset(header.functions), outside);
       return "export 0 (ImportTable) is at RVA " + hex(outside) + ", outside the image";
     }},
    {"ExportTableOutsideFile", "corvane.gau",
     [](PeTestFile& f) {
       // At 4 bytes an entry, 0x10000 entries need 0x40000 bytes, more than the file has from the
       // table onwards.
       put_field(f, export_header_offset(f), offsetof(pe::ExportDirectory, function_count),
                 0x10000u);
       return std::string("(65536 entries) is not in the file's data");
     }},
    {"ResourceDirectoryLoop", "corvane.gau",
     [](PeTestFile& f) {
       // The name directory's first entry is aimed at offset 0, the root. A directory is allowed
       // at that level, so the level rule lets it through and the record of visited offsets is
       // what stops the walk.
       const uint32_t names = first_resource(f).names;
       put_field(f, resource_entry_offset(f, names, 0),
                 offsetof(pe::ResourceDirectoryEntry, offset), pe::kResourceSubdirectory | 0u);
       return std::string("resource directory at offset 0x0 is reached a second time");
     }},
    {"ResourceTreeTooDeep", "corvane.gau",
     [](PeTestFile& f) {
       const uint32_t languages = first_resource(f).languages;
       // The language entry points back at its own directory. The level rule is applied before any
       // descent, so the message is about depth and not about a loop.
       put_field(f, resource_entry_offset(f, languages, 0),
                 offsetof(pe::ResourceDirectoryEntry, offset),
                 pe::kResourceSubdirectory | languages);
       return std::string("points at a directory; the tree has only three levels");
     }},
    {"ResourceDataOutsideImage", "corvane.gau",
     [](PeTestFile& f) {
       // The path is read before the damage, and its label then names the resource in the expected
       // message.
       const ResourcePath first = first_resource(f);
       // first.data is a tree offset, so the directory's file offset is added to reach the record
       // in the file.
       const uint32_t entry = f.file_offset(f.directory(pe::kDirectoryResource).rva) + first.data;
       put_field(f, entry, offsetof(pe::ResourceDataEntry, data_rva), f.optional().image_size);
       return "resource " + first.label + " at RVA " + hex(f.optional().image_size) + " ends at";
     }},
    {"ResourceEntriesPastEnd", "corvane.gau",
     [](PeTestFile& f) {
       // Room for the root's header and one entry; it lists more.
       constexpr uint32_t kRootAndOneEntry =
           sizeof(pe::ResourceDirectory) + sizeof(pe::ResourceDirectoryEntry);
       const uint32_t at = f.directory_offset(pe::kDirectoryResource);
       // The RVA is kept and only the size shrinks, so the root is still found but its view ends
       // after 16 + 8 = 24 bytes (0x18).
       f.put(at, pe::DataDirectory{f.get<pe::DataDirectory>(at).rva, kRootAndOneEntry});
       return "resource directory at offset 0x0 runs past the end of the resource data (" +
              hex(kRootAndOneEntry) + " bytes)";
     }},
    {"ResourceNamePastEnd", "platform_fixture",
     [](PeTestFile& f) {
       const uint32_t rcdata_names = resource_target(f, 0, 0);
       // A name begins with a 2-byte length. At the last byte of the data just one of the two is
       // left, so reading the length fails.
       const uint32_t past = f.directory(pe::kDirectoryResource).size - 1;
       // Setting the string flag turns the entry's name field into an offset. The walk checks
       // names before it follows an entry, so where the entry points does not matter.
       put_field(f, resource_entry_offset(f, rcdata_names, 0),
                 offsetof(pe::ResourceDirectoryEntry, name), pe::kResourceNameIsString | past);
       return "resource name at offset " + hex(past) + " runs past the end of the resource data";
     }},
};

std::string file_path(const char* file) {
  return std::string(file) == "corvane.gau" ? gau_path() : fixture_path(file);
}

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithAMessageNamingTheFault) {
  PeTestFile file = PeTestFile::from(file_path(GetParam().file));
  // Has to run before the load: apply both damages the file in place and returns the text to look
  // for.
  const std::string expected = GetParam().apply(file);
  try {
    file.load("damaged.dll");
    // Reached when nothing was thrown. Exceptions other than PeError are not caught here, and
    // GoogleTest reports them as failures.
    FAIL() << "the damaged file loaded; expected: " << expected;
  } catch (const pe::PeError& error) {
    EXPECT_NE(std::string(error.what()).find(expected), std::string::npos)
        << "message: " << error.what() << "\nexpected to contain: " << expected;
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the module's name.
    EXPECT_EQ(std::string(error.what()).rfind("damaged.dll: ", 0), 0u) << error.what();
  }
}

// The lambda ends each test's name with its case, as in
// Damages/DamagedFileTest.IsRefusedWithAMessageNamingTheFault/EmptyFile, so one case can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                           return info.param.name;
                         });

// Where to cut a file: every few bytes through the headers, on and around each section's
// start and end, and evenly across the rest.
std::set<size_t> cut_sizes(const PeTestFile& file) {
  constexpr size_t kHeaderStep = 7;  // odd, so cuts fall inside fields as well as between them
  constexpr size_t kSpreadCuts = 256;
  std::set<size_t> sizes;
  // Goes one section header's length past the headers, so the small steps also cover the first
  // bytes behind them.
  const size_t headers_end = file.optional().headers_size + sizeof(pe::SectionHeader);
  for (size_t size = 0; size < headers_end; size += kHeaderStep) sizes.insert(size);
  for (int i = 0; i < file.section_count(); ++i) {
    const pe::SectionHeader s = file.section(i);
    for (size_t edge : {size_t{s.raw_offset}, size_t{s.raw_offset} + s.raw_size}) {
      // An edge of 0 makes edge - 1 wrap to a huge size, and edge + 1 can pass the end of the
      // file; the test skips sizes larger than the file.
      for (size_t size : {edge - 1, edge, edge + 1}) sizes.insert(size);
    }
  }
  // The last round, i = 256, gives the whole file, so the uncut size is tried too. In a file of
  // 10000 bytes, i = 1 cuts at 39. The set merges sizes that come up twice.
  for (size_t i = 0; i <= kSpreadCuts; ++i) sizes.insert(file.size() * i / kSpreadCuts);
  return sizes;
}

// Every cut of the shipped file that loses section data is refused, never a crash; cuts
// that lose only what follows the sections (the linker's symbol table) still load.
TEST(TruncatedFileTest, EveryPrefixOfCorvaneGauLoadsOnlyWithAllItsSections) {
  const std::vector<uint8_t> whole = read_bytes(gau_path());
  const PeTestFile file(whole);
  uint64_t sections_end = 0;
  for (int i = 0; i < file.section_count(); ++i) {
    const pe::SectionHeader s = file.section(i);
    // A section without raw data takes nothing from the file, so its offset must not push the end
    // further out.
    if (s.raw_size != 0) {
      sections_end = std::max<uint64_t>(sections_end, uint64_t{s.raw_offset} + s.raw_size);
    }
  }
  // With an end of 0 each cut would be expected to load and the refusals would go untested.
  ASSERT_GT(sections_end, 0u);
  for (size_t size : cut_sizes(file)) {
    if (size > whole.size()) continue;
    SCOPED_TRACE("size " + std::to_string(size));
    // A cut exactly at sections_end keeps the last section's final byte, so it belongs with the
    // sizes that must load.
    if (size < sections_end) {
      EXPECT_THROW(pe::PeModule::load(pe::ByteView(whole.data(), size), "cut.gau"), pe::PeError);
    } else {
      EXPECT_NO_THROW(pe::PeModule::load(pe::ByteView(whole.data(), size), "cut.gau"));
    }
  }
}

}  // namespace
