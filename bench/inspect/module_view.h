// A module opened for the bench's reading commands: the loaded module as the host sees it,
// the memory it occupies, and what its file exports and imports.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/host/loaded_module.h"
#include "module_memory.h"

namespace inspect {

struct ModuleExport {
  std::string name;
  uint32_t offset;  // from the module's base (the RVA of a DLL export)
  bool is_data;     // in a section that holds no code
};

struct ModuleImport {
  std::string library;  // the DLL the image names, or the library that provides an ELF symbol
  std::string name;     // C++ names demangled
};

struct ModuleView {
  std::string path;
  std::unique_ptr<host::LoadedModule> module;
  ModuleMemory memory;
  std::vector<ModuleExport> exports;  // as the DLL lists them; an ELF file's by name
  std::vector<ModuleImport> imports;  // as the DLL lists them; an ELF file's by library and name
};

// Opens corvane.gau through the PE loader, or the ELF build (.so) with corvane.gau's
// resources. Throws std::runtime_error naming the file and what is wrong.
std::unique_ptr<ModuleView> open_module_view(const std::string& path);

}  // namespace inspect
