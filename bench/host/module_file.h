// Opening the module file a bench command names: the shipped DLL through the PE loader, or
// the ELF build (.so) with the shipped DLL's resources. Which of the two a file is, is
// decided here alone, from its name.
#pragma once

#include <memory>
#include <string>

#include "loaded_module.h"

namespace host {

// The ELF build of the module: a name ending in .so. Any other file is taken for a DLL.
bool is_elf_build(const std::string& path);
// A name a module file carries: the DLL's .gau or .dll, or the ELF build's .so.
bool has_module_extension(const std::string& path);

// Throws std::runtime_error (pe::PeError for a DLL) naming the file and what is wrong.
std::unique_ptr<LoadedModule> open_module_file(const std::string& path);

}  // namespace host
