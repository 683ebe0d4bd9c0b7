// The kernel objects behind the file-mapping stand-ins' HANDLEs: open files and mappings of
// them, each holding its own POSIX descriptor. A handle is a small number, as on Windows,
// never null and never invalid_handle_value(). The table is fixed and constant-initialised;
// callers are the module's calls, which come on one thread.
#pragma once

#include <stdint.h>

#include "module/system_interfaces.h"

namespace platform {

enum class HandleKind : uint8_t { kFree, kFile, kMapping };

struct KernelObject {
  HandleKind kind = HandleKind::kFree;
  int descriptor = -1;  // owned; closed with the handle
  uint64_t size = 0;    // bytes of the file, or of the mapping
};

constexpr int kMaxHandles = 64;  // far more than the module ever holds open at once

// A new handle owning the descriptor, or invalid_handle_value() (the descriptor is then
// closed) when the table is full.
HANDLE open_handle(HandleKind kind, int descriptor, uint64_t size);

// The live object of that kind behind the handle, or null.
const KernelObject* find_handle(HANDLE handle, HandleKind kind);

// Closes the descriptor and frees the slot; false for a handle that is not open.
bool release_handle(HANDLE handle);

// Views of mappings, which UnmapViewOfFile finds again by their start address alone.
constexpr int kMaxViews = 64;
bool remember_view(void* address, uint64_t length);
// Forgets the view and returns its length, or 0 when no view starts at that address.
uint64_t forget_view(const void* address);

}  // namespace platform
