// How a function must be declared when code inside a loaded PE image calls it: the import
// stand-ins, the host's PanelTable operations and any callback handed to the module.
// Windows code keeps the stack only 4-byte aligned, while our i386 code assumes 16 bytes
// (SSE spills), so such a function realigns its stack on entry; and it is 32-bit __stdcall,
// the callee popping its arguments, as every call across the module boundary is.
#pragma once

#define CORVANE_WIN_CALLBACK __attribute__((stdcall, force_align_arg_pointer))
