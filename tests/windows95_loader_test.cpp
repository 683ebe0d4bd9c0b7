// The built corvane.gau as the oldest loader it must satisfy, Windows 95's, sees it, read
// through the bench's own PE reader: header versions that loader knows, the page and sector
// alignments it maps by, every section's bytes in whole sectors, base relocations for when the
// preferred base is taken, none of the directories later systems added, and imports only of
// functions that Windows 95 and DirectX 7 provide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pe/pe_error.h"
#include "platform/pe/pe_file_bytes.h"
#include "platform/pe/pe_layout.h"

namespace {

using pe::hex;

// The functions the module may import, as "dll!name" with the DLL in lower case: each one is
// exported by kernel32.dll and user32.dll of the first release of Windows 95 and by
// dsound.dll of DirectX 7. An import missing from this list needs that checked before it is
// added: Windows 95 refuses to load a DLL with a single import it cannot resolve.
constexpr std::string_view kWindows95Functions[] = {
    "kernel32.dll!CloseHandle",
    "kernel32.dll!CreateFileA",
    "kernel32.dll!CreateFileMappingA",
    "kernel32.dll!FindResourceA",
    "kernel32.dll!FreeLibrary",
    "kernel32.dll!FreeResource",
    "kernel32.dll!GetFileSize",
    "kernel32.dll!GetLastError",
    "kernel32.dll!GetModuleHandleA",
    "kernel32.dll!GetProcAddress",
    "kernel32.dll!GetTickCount",
    "kernel32.dll!LoadLibraryA",
    "kernel32.dll!LoadResource",
    "kernel32.dll!LockResource",
    "kernel32.dll!MapViewOfFile",
    "kernel32.dll!ReadFile",
    "kernel32.dll!SetFilePointer",
    "kernel32.dll!SizeofResource",
    "kernel32.dll!Sleep",
    "kernel32.dll!UnmapViewOfFile",
    "kernel32.dll!VirtualAlloc",
    "kernel32.dll!VirtualFree",
    "user32.dll!GetActiveWindow",
    "user32.dll!GetDesktopWindow",
    "user32.dll!GetForegroundWindow",
    "user32.dll!MessageBoxA",
    "dsound.dll!DirectSoundCreate",
    "dsound.dll!DirectSoundEnumerateA",
};

constexpr uint16_t kWindows95Version[2] = {4, 0};  // major, minor
constexpr uint32_t kSectionAlignment = 0x1000;     // one page
constexpr uint32_t kFileAlignment = 0x200;         // one disk sector

const pe::PeLayout& shipped_layout() {
  static const std::vector<uint8_t> bytes = pe::read_pe_file(CORVANE_GAU_PATH);
  static const pe::PeLayout layout = pe::read_layout(pe::ByteView(bytes.data(), bytes.size()));
  return layout;
}

bool is_windows95_function(std::string_view dll_and_name) {
  return std::find(std::begin(kWindows95Functions), std::end(kWindows95Functions), dll_and_name) !=
         std::end(kWindows95Functions);
}

std::string version_text(const uint16_t (&version)[2]) {
  return std::to_string(version[0]) + "." + std::to_string(version[1]);
}

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(Windows95Loader, HeaderVersionsAndAlignmentsAreTheOnesItKnows) {
  const pe::OptionalHeader32& header = shipped_layout().file.optional();
  const struct {
    const char* field;
    std::string value;
    std::string needed;
  } kFields[] = {
      {"OS version", version_text(header.os_version), version_text(kWindows95Version)},
      {"subsystem version", version_text(header.subsystem_version),
       version_text(kWindows95Version)},
      {"section alignment", hex(header.section_alignment), hex(kSectionAlignment)},
      {"file alignment", hex(header.file_alignment), hex(kFileAlignment)},
  };
  for (const auto& field : kFields) {
    EXPECT_EQ(field.value, field.needed)
        << CORVANE_GAU_PATH << ": the " << field.field << " is " << field.value
        << ", Windows 95's loader needs " << field.needed;
  }
}

// NT's loaders round a section's raw size up to the file alignment; no loader of the period
// has to when every section's bytes start and end on a sector.
TEST(Windows95Loader, ReadsEverySectionInWholeSectors) {
  const pe::PeFile& file = shipped_layout().file;
  const uint32_t sector = file.optional().file_alignment;
  ASSERT_FALSE(file.sections().empty()) << "no sections read from " << CORVANE_GAU_PATH;
  for (const pe::Section& section : file.sections()) {
    EXPECT_EQ(section.raw_offset % sector, 0u)
        << CORVANE_GAU_PATH << ": " << section.label() << " starts at " << hex(section.raw_offset)
        << " in the file, not a multiple of the file alignment " << hex(sector);
    EXPECT_EQ(section.raw_size % sector, 0u)
        << CORVANE_GAU_PATH << ": " << section.label() << " has a raw size of "
        << hex(section.raw_size) << ", not a multiple of the file alignment " << hex(sector);
  }
}

TEST(Windows95Loader, CanMoveTheModuleAwayFromItsPreferredBase) {
  const pe::PeLayout& layout = shipped_layout();
  EXPECT_EQ(layout.file.file_header().characteristics & pe::kFileRelocsStripped, 0)
      << "the file header says the relocations were stripped";
  EXPECT_FALSE(layout.relocations.empty())
      << "no base relocations: the module could load only at "
      << hex(layout.file.optional().image_base)
      << ", and another DLL of the process may already be there";
}

TEST(Windows95Loader, FindsNoDirectoryItDoesNotKnow) {
  static constexpr struct {
    pe::DataDirectoryIndex index;
    const char* name;
  } kLaterDirectories[] = {
      {pe::kDirectoryTls, "thread-local storage"},
      {pe::kDirectoryBoundImport, "bound import"},
      {pe::kDirectoryDelayImport, "delay-load import"},
  };
  for (const auto& later : kLaterDirectories) {
    const pe::DataDirectory directory = shipped_layout().file.directory(later.index);
    EXPECT_TRUE(directory.rva == 0 && directory.size == 0)
        << "the module has a " << later.name << " directory at RVA " << hex(directory.rva) << ", "
        << hex(directory.size) << " bytes";
  }
}

TEST(Windows95Loader, ImportsOnlyFunctionsWindows95AndDirectX7Export) {
  const pe::PeLayout& layout = shipped_layout();
  ASSERT_FALSE(layout.imports.empty()) << "no imports read from " << CORVANE_GAU_PATH;
  for (const pe::ImportedFunction& import : layout.imports) {
    const std::string name = lower_case(import.dll) + "!" + import.name;
    const bool by_ordinal = import.name.starts_with("#");
    EXPECT_TRUE(is_windows95_function(name))
        << "imports " << import.label()
        << (by_ordinal ? " by ordinal; ordinals differ between Windows versions"
                       : ", which is not among the functions known to be in Windows 95 and"
                         " DirectX 7");
    EXPECT_FALSE(import.bound) << import.label()
                               << " is bound in advance to the addresses of one build of "
                               << import.dll;
  }
}

}  // namespace
