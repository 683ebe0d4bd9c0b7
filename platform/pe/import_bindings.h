// Binding a loaded DLL's imports to this process's stand-ins, through a table with one row
// per function. A stand-in has the function's exact Win32 signature and is defined
// CORVANE_HOST_CALLBACK (module/host_callback.h): __stdcall, and realigning the stack
// that Windows code leaves 4-byte aligned.
#pragma once

#include <stdint.h>

#include <string_view>
#include <vector>

#include "imports.h"

namespace pe {

struct ImportBinding {
  std::string_view dll;   // compared without regard to ASCII case, as Windows does
  std::string_view name;  // compared exactly
  const void* (*address)();
};

// The stand-in for dll!name, or null when the table has none.
const void* stand_in_for(std::string_view dll, std::string_view name);

// Writes each stand-in's address into its slot of the mapped image. Throws PeError listing
// every import without a stand-in as DLL!name, and then writes nothing.
void bind_imports(uint8_t* image, const std::vector<ImportedFunction>& imports);

}  // namespace pe
