// The module's surface as Windows reads it: exports through the loader, the version resource
// through GetFileVersionInfoA and VerQueryValueA.
#pragma once

#include "tests/trace/module_surface.h"
#include "win32_module.h"

ModuleSurface read_surface(const Win32Module& module);
