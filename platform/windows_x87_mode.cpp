// The bench plays the simulator, a Windows program, and Windows starts a process with the x87
// at 53-bit precision and round-to-nearest; Linux starts one at 64-bit. Every program of the
// bench and the tests computes its own doubles in Windows' mode from the start, so that each
// operation gives the f64 result, as it did on SSE2. Compiled into each program that links
// the PE loader (an interface source), so no program goes without it.
#include "module/x87_mode.h"

namespace {
[[gnu::constructor]] void start_in_windows_x87_mode() {
  x87::set_control_word(x87::kModuleControlWord);
}
}  // namespace
