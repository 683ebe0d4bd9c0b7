// A test double of the Win32 calls the sound player makes besides DirectSound: raw-data
// resources registered by the test, read-only file mapping over POSIX, and an active window.
// It keeps count of open handles and mapped views so a test can see that nothing is left
// open. A shared library, so the ELF module and the test share one instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/system_interfaces.h"

namespace win32_double {

// A raw-data resource of `module` named `name`; FindResourceA finds it until reset().
void add_raw_resource(HMODULE module, const std::string& name, std::vector<uint8_t> image);
// Forgets every resource; closes nothing (a test checks the counts first).
void reset();

int open_handles();  // file and mapping handles not yet closed
int mapped_views();  // views not yet unmapped

// What GetActiveWindow returns.
HWND active_window();

}  // namespace win32_double
