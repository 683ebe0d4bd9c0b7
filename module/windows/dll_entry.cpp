// Library entry routine of corvane.gau: nothing to set up or tear down. Like every call from
// the host it passes through a host entry (module/host_entry.h).
#include <windows.h>

#include "module/host_entry_definition.h"

namespace {
BOOL library_entry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}  // namespace

template struct HostEntry<library_entry>;

extern "C" BOOL WINAPI corvane_dll_entry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  return host_entry<library_entry>(instance, reason, reserved);
}
