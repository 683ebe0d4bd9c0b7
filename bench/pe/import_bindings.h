// The table that binds a loaded DLL's imports to this process's stand-ins, one row per
// function. A stand-in must have the function's exact Win32 signature and be declared
// CORVANE_WIN_CALLBACK (platform/win_abi.h).
#pragma once

#include <string_view>

namespace pe {

struct ImportBinding {
  std::string_view dll;   // compared without regard to ASCII case, as Windows does
  std::string_view name;  // compared exactly
  const void* (*address)();
};

// The stand-in for dll!name, or null when the table has none.
const void* stand_in_for(std::string_view dll, std::string_view name);

}  // namespace pe
