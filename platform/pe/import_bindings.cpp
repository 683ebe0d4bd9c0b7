#include "import_bindings.h"

#include <string.h>

#include "pe_error.h"
#include "platform/win32_stand_ins.h"

namespace pe {
namespace {

// A function's address as a table cell: taking it is a constant expression, converting it to
// a data pointer is not, so each row holds a function that does the conversion.
template <auto Function>
const void* address_of() {
  return reinterpret_cast<const void*>(Function);
}

// Rows name each stand-in through its typed constant, so a stand-in whose signature strays
// from its Win32 namesake does not compile.
constexpr ImportBinding kImportBindings[] = {
    {"kernel32.dll", "FindResourceA", address_of<platform::kFindResourceA>},
    {"kernel32.dll", "LoadResource", address_of<platform::kLoadResource>},
    {"kernel32.dll", "LockResource", address_of<platform::kLockResource>},
    {"kernel32.dll", "SizeofResource", address_of<platform::kSizeofResource>},
    {"kernel32.dll", "CreateFileA", address_of<platform::kCreateFileA>},
    {"kernel32.dll", "GetFileSize", address_of<platform::kGetFileSize>},
    {"kernel32.dll", "CreateFileMappingA", address_of<platform::kCreateFileMappingA>},
    {"kernel32.dll", "MapViewOfFile", address_of<platform::kMapViewOfFile>},
    {"kernel32.dll", "UnmapViewOfFile", address_of<platform::kUnmapViewOfFile>},
    {"kernel32.dll", "CloseHandle", address_of<platform::kCloseHandle>},
    {"user32.dll", "GetActiveWindow", address_of<platform::kGetActiveWindow>},
    // The DirectSound stand-in is one shared library for the whole process, under its
    // Win32 name.
    {"dsound.dll", "DirectSoundCreate", address_of<&DirectSoundCreate>},
};

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const void* stand_in_for(std::string_view dll, std::string_view name) {
  for (const ImportBinding& binding : kImportBindings) {
    if (binding.name == name && same_ignoring_case(binding.dll, dll)) return binding.address();
  }
  return nullptr;
}

void bind_imports(uint8_t* image, const std::vector<ImportedFunction>& imports) {
  std::vector<const void*> addresses;
  std::string unresolved;
  for (const ImportedFunction& import : imports) {
    const void* address = stand_in_for(import.dll, import.name);
    if (address == nullptr) unresolved += (unresolved.empty() ? "" : ", ") + import.label();
    addresses.push_back(address);
  }
  if (!unresolved.empty()) {
    throw PeError("imports functions this process does not provide: " + unresolved);
  }
  for (size_t i = 0; i < imports.size(); ++i) {
    const auto word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(addresses[i]));
    memcpy(image + imports[i].slot_rva, &word, sizeof word);
  }
}

}  // namespace pe
