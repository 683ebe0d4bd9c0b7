// Every stand-in in the binding table removes its own arguments, as __stdcall code expects of
// a Win32 function, whatever the alignment of the stack it is called on. Zero arguments are
// harmless for each: every one refuses or ignores them.
#include <gtest/gtest.h>

#include "platform/pe/import_bindings.h"

namespace {

struct StandIn {
  const char* dll;
  const char* name;
  uint32_t argument_count;  // from the Win32 signature
};

const StandIn kStandIns[] = {
    {"KERNEL32.dll", "FindResourceA", 3}, {"KERNEL32.dll", "LoadResource", 2},
    {"KERNEL32.dll", "LockResource", 1},  {"KERNEL32.dll", "SizeofResource", 2},
    {"KERNEL32.dll", "CreateFileA", 7},   {"KERNEL32.dll", "CreateFileMappingA", 6},
    {"KERNEL32.dll", "MapViewOfFile", 5}, {"KERNEL32.dll", "UnmapViewOfFile", 1},
    {"KERNEL32.dll", "CloseHandle", 1},   {"USER32.dll", "GetActiveWindow", 0},
};

// Calls function with count zero words pushed, the stack `skew` bytes below a 16-byte
// boundary at the call, and returns the bytes of arguments still on the stack afterwards.
uint32_t arguments_left_after_call(const void* function, uint32_t count, uint32_t skew) {
  uint32_t left = reinterpret_cast<uintptr_t>(function);
  asm volatile(
      "mov %%esp, %%esi\n\t"
      "and $-16, %%esp\n\t"
      "sub %%ecx, %%esp\n\t"
      "mov %%esp, %%edi\n\t"
      "1:\n\t"
      "test %%edx, %%edx\n\t"
      "jz 2f\n\t"
      "push $0\n\t"
      "dec %%edx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "call *%%eax\n\t"
      "mov %%edi, %%eax\n\t"
      "sub %%esp, %%eax\n\t"
      "mov %%esi, %%esp\n\t"
      : "+a"(left), "+d"(count), "+c"(skew)
      :
      : "esi", "edi", "memory", "cc");
  return left;
}

TEST(StandInAbiTest, EachStandInPopsItsArgumentsAtEveryAlignment) {
  for (const StandIn& stand_in : kStandIns) {
    SCOPED_TRACE(std::string(stand_in.dll) + "!" + stand_in.name);
    const void* function = pe::stand_in_for(stand_in.dll, stand_in.name);
    ASSERT_NE(function, nullptr);
    for (uint32_t skew = 0; skew < 16; skew += 4) {
      EXPECT_EQ(arguments_left_after_call(function, stand_in.argument_count, skew), 0u)
          << "skew " << skew;
    }
  }
}

}  // namespace
