// The ELF build carries no resources, so the bench hands it the click the build drew for
// corvane.gau as its "SND_CLICK" raw-data resource, where the module's sound player looks
// first. corvane.gau brings its own.
#pragma once

#include <string>

#include "bench/host/loaded_module.h"

// Empty when the module has its click, otherwise why it will be silent.
std::string give_module_its_click(const LoadedModule& module, const std::string& artwork_dir);
