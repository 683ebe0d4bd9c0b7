/*
 * Two fixed tables, one of kernel objects and one of mapped views, hold all the state here. A
 * handle is computed from its slot's position, and a lookup reverses that sum and then checks the
 * slot's kind. Free slots are marked by their own contents, so closing or forgetting resets the
 * slot, and a later open may give out the same handle value again.
 */
#include "handles.h"

#include <unistd.h>

#include "win32_stand_ins.h"

namespace platform {
namespace {

// Handle values are multiples of 4 from 4 on, like Windows kernel handles.
constexpr uintptr_t kHandleStep = 4;

struct View {
  void* address = nullptr;
  uint64_t length = 0;
};

constinit KernelObject objects[kMaxHandles] = {};
constinit View views[kMaxViews] = {};

KernelObject* slot_of(HANDLE handle) {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  if (value == 0 || value % kHandleStep != 0) return nullptr;
  // Slot 0 is handle 4 and slot 63 is handle 256; handle 260 gives index 64 and is refused.
  const uintptr_t index = value / kHandleStep - 1;
  if (index >= kMaxHandles) return nullptr;
  return &objects[index];
}

}  // namespace

HANDLE open_handle(HandleKind kind, int descriptor, uint64_t size) {
  for (int i = 0; i < kMaxHandles; ++i) {
    if (objects[i].kind != HandleKind::kFree) continue;
    objects[i] = KernelObject{kind, descriptor, size};
    return reinterpret_cast<HANDLE>((static_cast<uintptr_t>(i) + 1) * kHandleStep);
  }
  // The descriptor already belongs to this function, so a full table has to close it or it would
  // leak.
  close(descriptor);
  return invalid_handle_value();
}

const KernelObject* find_handle(HANDLE handle, HandleKind kind) {
  const KernelObject* object = slot_of(handle);
  return (object != nullptr && object->kind == kind) ? object : nullptr;
}

bool release_handle(HANDLE handle) {
  KernelObject* object = slot_of(handle);
  if (object == nullptr || object->kind == HandleKind::kFree) return false;
  close(object->descriptor);
  *object = KernelObject{};
  return true;
}

bool remember_view(void* address, uint64_t length) {
  for (View& view : views) {
    if (view.address != nullptr) continue;
    view = View{address, length};
    return true;
  }
  return false;
}

int open_handles() {
  int count = 0;
  for (const KernelObject& object : objects) count += object.kind != HandleKind::kFree;
  return count;
}

int mapped_views() {
  int count = 0;
  for (const View& view : views) count += view.address != nullptr;
  return count;
}

uint64_t forget_view(const void* address) {
  if (address == nullptr) return 0;
  for (View& view : views) {
    if (view.address != address) continue;
    // The length must be read before the slot is cleared, as the caller needs it for munmap.
    const uint64_t length = view.length;
    view = View{};
    return length;
  }
  return 0;
}

}  // namespace platform
