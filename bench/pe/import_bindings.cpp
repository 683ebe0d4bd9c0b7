#include "import_bindings.h"

#include "platform/win32.h"

namespace pe {
namespace {

// A function's address as a table cell: taking it is a constant expression, converting it to
// a data pointer is not, so each row holds a function that does the conversion.
template <auto Function>
const void* address_of() {
  return reinterpret_cast<const void*>(Function);
}

constexpr ImportBinding kImportBindings[] = {
    {"kernel32.dll", "FindResourceA", address_of<FindResourceA>},
    {"kernel32.dll", "LoadResource", address_of<LoadResource>},
    {"kernel32.dll", "LockResource", address_of<LockResource>},
    {"kernel32.dll", "SizeofResource", address_of<SizeofResource>},
    {"kernel32.dll", "CreateFileA", address_of<CreateFileA>},
    {"kernel32.dll", "CreateFileMappingA", address_of<CreateFileMappingA>},
    {"kernel32.dll", "MapViewOfFile", address_of<MapViewOfFile>},
    {"kernel32.dll", "UnmapViewOfFile", address_of<UnmapViewOfFile>},
    {"kernel32.dll", "CloseHandle", address_of<CloseHandle>},
    {"user32.dll", "GetActiveWindow", address_of<GetActiveWindow>},
};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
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

}  // namespace pe
