// user32's GetActiveWindow: the bench shows the panel in a window of its own, not a Win32
// one, so it names that window by a fixed handle.
#include "win32.h"

extern "C" HWND WINAPI GetActiveWindow(void) { return reinterpret_cast<HWND>(kBenchWindowHandle); }
