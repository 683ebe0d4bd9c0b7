// Opening the module file a bench command names: the shipped DLL through the PE loader, or
// the ELF build (.so) with the shipped DLL's resources.
#pragma once

#include <memory>
#include <string>

#include "loaded_module.h"

namespace host {

// The ELF build when its name ends in .so in any case (bench/file_kind.h), else the DLL.
// Throws std::runtime_error (pe::PeError for a DLL's content) naming the file and what is
// wrong, a folder of either name among them.
std::unique_ptr<LoadedModule> open_module_file(const std::string& path);

}  // namespace host
