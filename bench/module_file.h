// Opening the module file a bench command names: the ELF build (.so) or the shipped DLL.
#pragma once

#include <memory>
#include <string>

#include "host/loaded_module.h"

std::unique_ptr<LoadedModule> open_module_file(const std::string& path);
