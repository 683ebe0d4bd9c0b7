// Functions the module calls into. Windows code keeps only 4-byte stack alignment, so every
// such function realigns its stack; and every one is 32-bit __stdcall like the module's.
#pragma once

#define CORVANE_HOST_CALLBACK __attribute__((stdcall, force_align_arg_pointer))
