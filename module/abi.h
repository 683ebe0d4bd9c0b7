// Calling convention and word size shared by the two builds of the module.
// Every call across the host boundary is 32-bit __stdcall; records assume 4-byte pointers.
#pragma once

#if defined(_WIN32)
#define CORVANE_STDCALL __stdcall
#else
#define CORVANE_STDCALL __attribute__((stdcall))
#endif

static_assert(sizeof(void*) == 4, "the module is built for 32-bit targets only");
static_assert(sizeof(double) == 8 && sizeof(float) == 4, "IEEE 754 floats expected");
