// Imports bound to the platform stand-ins: refused by name when there is none, and called by
// Windows code through the bound address table when there is.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <set>

#include "platform/pe/import_bindings.h"
#include "platform/pe/pe_error.h"
#include "platform/pe/pe_module.h"
#include "pe_fixtures.h"
#include "platform/win32_stand_ins.h"

namespace {

// One message has to name the missing imports of both DLLs, so the loader must gather every
// unbound name before it throws; stopping at the first would lose one of them. FindResourceA must
// not appear in that list.
TEST(ImportBindingTest, UnknownImportsAreAllListedByDllAndName) {
  try {
    pe::PeModule::load_file(fixture_path("unknown_import_fixture"));
    FAIL() << "a DLL with imports the process lacks was loaded";
  } catch (const pe::PeError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("imports functions this process does not provide: "), std::string::npos)
        << message;
    EXPECT_NE(message.find("KERNEL32.dll!Sleep"), std::string::npos) << message;
    EXPECT_NE(message.find("USER32.dll!MessageBoxA"), std::string::npos) << message;
    EXPECT_EQ(message.find("FindResourceA"), std::string::npos) << message;
  }
}

TEST(ImportBindingTest, DllNamesMatchWithoutCaseAndFunctionNamesExactly) {
  // Kept as the reference for the comparisons below. It is asserted non-null first because two
  // failed lookups would also compare equal.
  const void* close_handle = pe::stand_in_for("kernel32.dll", "CloseHandle");
  ASSERT_NE(close_handle, nullptr);
  EXPECT_EQ(pe::stand_in_for("KERNEL32.DLL", "CloseHandle"), close_handle);
  EXPECT_EQ(pe::stand_in_for("Kernel32.dll", "CloseHandle"), close_handle);
  EXPECT_EQ(pe::stand_in_for("kernel32.dll", "closehandle"), nullptr);
  // The extension is part of the DLL name, so the bare name finds nothing.
  EXPECT_EQ(pe::stand_in_for("kernel32", "CloseHandle"), nullptr);
  EXPECT_EQ(pe::stand_in_for("user32.dll", "CloseHandle"), nullptr);
}

class PlatformFixture : public testing::Test {
 protected:
  // Each test gets a freshly loaded image. Addresses taken from it are good only while module_
  // holds the module.
  void SetUp() override { module_ = pe::PeModule::load_file(fixture_path("platform_fixture")); }

  // The cast checks nothing, so Function must carry the export's real signature and calling
  // convention. EXPECT is used because the ASSERT macros return without a value and cannot stand
  // in a function that returns one.
  template <typename Function>
  Function exported(const char* name) {
    void* address = module_->find_export(name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<Function>(address);
  }

  std::unique_ptr<pe::PeModule> module_;
};

// With stdcall the called function pops its own arguments, so a typedef without the attribute
// would leave the stack pointer wrong after the call.
typedef DWORD(__attribute__((stdcall)) * ReadFile)(LPCSTR path, uint8_t* out, DWORD count);
typedef HWND(__attribute__((stdcall)) * ActiveWindow)();

TEST_F(PlatformFixture, MapsAFileThroughTheStandIns) {
  // mkstemp writes the chosen name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char path[] = "/tmp/corvane-pe-mapping-XXXXXX";
  const int descriptor = mkstemp(path);
  ASSERT_GE(descriptor, 0);
  const std::string content = "RIFF....WAVEfmt ";
  ASSERT_EQ(write(descriptor, content.data(), content.size()),
            static_cast<ssize_t>(content.size()));
  close(descriptor);
  // Counted after the temporary file is closed; otherwise its descriptor would be part of the
  // baseline and the comparison after the call would be off by one.
  const size_t descriptors = descriptor_count();

  std::string copied(content.size(), '\0');
  EXPECT_EQ(exported<ReadFile>("fixture_read_file")(path, reinterpret_cast<uint8_t*>(copied.data()),
                                                    static_cast<DWORD>(copied.size())),
            1u);
  EXPECT_EQ(copied, content);
  EXPECT_EQ(descriptor_count(), descriptors);
  EXPECT_EQ(platform::open_handles(), 0);
  EXPECT_EQ(platform::mapped_views(), 0);
  unlink(path);

  // The file has just been unlinked, so the same call must now report failure with 0.
  EXPECT_EQ(exported<ReadFile>("fixture_read_file")(path, nullptr, 0), 0u);
}

TEST_F(PlatformFixture, GetsTheBenchWindow) {
  EXPECT_EQ(exported<ActiveWindow>("fixture_active_window")(), platform::get_active_window());
  EXPECT_NE(platform::get_active_window(), nullptr);
}

// Where a 16-byte-aligned local of the calling probe lies: 0 whenever the probe's stack is
// aligned. The address sanitizer's own stack frames would realign it, so probes stay out of
// them.
__attribute__((always_inline, no_sanitize("address"))) inline DWORD aligned_local_offset() {
  // Always inlined, so the slot lies in the frame of the probe itself and shows that probe's
  // stack. The compiler places it on the assumption that the stack was aligned at entry; a slot
  // that ends up at an address ending in 4 gives 4.
  alignas(16) volatile char slot[16];
  slot[0] = 0;
  // Hidden from the optimiser, which would otherwise take the alignment on trust.
  auto address = reinterpret_cast<uintptr_t>(slot);
  asm("" : "+r"(address));
  return static_cast<DWORD>(address % 16);
}

__attribute__((no_sanitize("address"))) DWORD CORVANE_HOST_CALLBACK realigning_probe(DWORD) {
  return aligned_local_offset();
}

// The same probe without the realignment: shows that the fixture really calls at every
// alignment.
__attribute__((no_sanitize("address"))) DWORD __attribute__((stdcall)) plain_probe(DWORD) {
  return aligned_local_offset();
}

typedef DWORD(CORVANE_HOST_CALLBACK* AlignmentProbe)(DWORD);
// The length in results[4] is not enforced, since the parameter is a plain pointer; the caller
// must supply room for four values.
typedef void(__attribute__((stdcall)) * CallAtEachAlignment)(AlignmentProbe, DWORD results[4]);

TEST_F(PlatformFixture, CallbacksRealignTheStackWindowsCodeLeaves) {
  const auto call = exported<CallAtEachAlignment>("fixture_call_at_each_alignment");
  std::array<DWORD, 4> results{};
  // The plain probe goes first to prove the fixture's part: four different remainders mean that
  // each call came at another alignment. Without this, the second check would also pass for a
  // fixture that always called with an aligned stack. The cast is there because the plain probe
  // lacks the callback attribute of the typedef.
  call(reinterpret_cast<AlignmentProbe>(plain_probe), results.data());
  EXPECT_EQ(std::set<DWORD>(results.begin(), results.end()).size(), 4u)
      << "the fixture did not vary the stack alignment";

  // The array still holds four different values, at least three of them non-zero, so a call that
  // wrote nothing could not pass as all zeros.
  call(realigning_probe, results.data());
  EXPECT_EQ(results, (std::array<DWORD, 4>{0, 0, 0, 0}));
}

}  // namespace
