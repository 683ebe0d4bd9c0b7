/*
 * Loads a DLL through Windows' own loader and lists its exports from the mapped image. The
 * constructor takes the module handle and resolves the two records, which it passes to
 * set_records; the destructor gives the handle back. The listing walks the export directory in
 * memory, then looks up each name with GetProcAddress and classes it by the section its address
 * falls in.
 */
#include "win32_module.h"

#include <algorithm>
#include <stdexcept>

#include "tests/trace/trace_lines.h"

namespace {

// An HMODULE is the address the image is mapped at, so an RVA adds to it directly; this would not
// hold for the raw bytes of the file.
const uint8_t* image_at(HMODULE module, DWORD rva) {
  return reinterpret_cast<const uint8_t*>(module) + rva;
}

const IMAGE_NT_HEADERS32& nt_headers(HMODULE module) {
  const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  return *reinterpret_cast<const IMAGE_NT_HEADERS32*>(image_at(module, dos.e_lfanew));
}

// Whether the image byte at this RVA lies in a section that cannot be executed.
bool in_data_section(HMODULE module, DWORD rva) {
  const IMAGE_NT_HEADERS32& nt = nt_headers(module);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(&nt);
  for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i, ++section) {
    // The larger size counts, so zero-filled data beyond the raw bytes still belongs to its
    // section.
    const DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
    // The first test keeps the unsigned subtraction from wrapping. With a section at 0x3000 of
    // size 0x200, 0x31ff is inside and 0x3200 is not.
    if (rva >= section->VirtualAddress && rva - section->VirtualAddress < size) {
      return (section->Characteristics & IMAGE_SCN_MEM_EXECUTE) == 0;
    }
  }
  return false;
}

}  // namespace

Win32Module::Win32Module(const std::string& path) : path_(path) {
  handle_ = LoadLibraryA(path.c_str());
  if (!handle_) {
    throw std::runtime_error(path + ": LoadLibraryA failed, error " + dec(GetLastError()));
  }
  // Linkage first, as every build names a missing record.
  auto* const linkage = static_cast<struct Linkage*>(export_address("Linkage"));
  set_records(linkage, static_cast<struct ImportTable*>(export_address("ImportTable")));
}

Win32Module::~Win32Module() { FreeLibrary(handle_); }

void* Win32Module::export_address(const char* name) const {
  void* address = reinterpret_cast<void*>(GetProcAddress(handle_, name));
  if (!address) {
    // Only the constructor calls this, and a constructor that throws never runs the destructor, so
    // the handle must be released here.
    FreeLibrary(handle_);
    throw std::runtime_error(path_ + ": GetProcAddress finds no export " + name);
  }
  return address;
}

std::vector<ExportedName> Win32Module::exported_names() const {
  const IMAGE_DATA_DIRECTORY& directory =
      nt_headers(handle_).OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  std::vector<std::string> names;
  if (directory.Size != 0) {
    const auto& exports = *reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
        image_at(handle_, directory.VirtualAddress));
    const auto* name_rvas =
        reinterpret_cast<const DWORD*>(image_at(handle_, exports.AddressOfNames));
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
      names.emplace_back(reinterpret_cast<const char*>(image_at(handle_, name_rvas[i])));
    }
  }
  // Sorting first makes the alphabetically first of several names for one address the one the
  // others refer to.
  std::sort(names.begin(), names.end());
  std::vector<ExportedName> listed;
  std::vector<const void*> addresses;
  for (const std::string& name : names) {
    const void* address = reinterpret_cast<const void*>(GetProcAddress(handle_, name.c_str()));
    ExportedName entry{name, false, ""};
    if (address) {
      const auto rva = static_cast<DWORD>(static_cast<const uint8_t*>(address) -
                                          reinterpret_cast<const uint8_t*>(handle_));
      entry.is_data = in_data_section(handle_, rva);
      const auto same = std::find(addresses.begin(), addresses.end(), address);
      // Both vectors grow together, so an index into one fits the other. If A, B and C share an
      // address, B and C both name A.
      if (same != addresses.end()) entry.alias_of = listed[same - addresses.begin()].name;
    } else {
      entry.alias_of = "<not found by GetProcAddress>";
    }
    listed.push_back(entry);
    addresses.push_back(address);
  }
  return listed;
}
