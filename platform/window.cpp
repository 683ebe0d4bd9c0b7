// user32's GetActiveWindow: the bench shows the panel in a window of its own, not a Win32
// one, so it names that window by a fixed handle.
#include "win32_stand_ins.h"

namespace platform {
namespace {
constexpr uintptr_t kBenchWindowHandle = 0x00010010;
}  // namespace

HWND CORVANE_HOST_CALLBACK get_active_window() {
  return reinterpret_cast<HWND>(kBenchWindowHandle);
}

}  // namespace platform
