// The entry routine's attach and detach calls, and loading and unloading many times in one
// process: each load starts from the file's data, and nothing stays behind.
#include <gtest/gtest.h>

#include "module/host_callback.h"
#include "bench/host/gau_module.h"
#include "platform/pe/pe_error.h"
#include "platform/pe/pe_module.h"
#include "module/panel_table.h"
#include "pe_fixtures.h"

namespace {

// Neither attach nor detach. Zero would not do as the idle value, because DLL_PROCESS_DETACH is 0.
constexpr uint32_t kNoReason = 0xFFFFFFFF;
constexpr int kCycles = 200;

typedef int(__attribute__((stdcall)) * Bump)();
typedef void(CORVANE_HOST_CALLBACK* EntryObserver)(uint32_t reason);

// A global, because the observer receives only the reason and has no argument through which to
// reach a test's own state.
uint32_t observed_reason = kNoReason;
void CORVANE_HOST_CALLBACK observe_entry(uint32_t reason) { observed_reason = reason; }

TEST(EntryRoutineTest, AttachesWithTheImageAsInstanceAndDetachesOnUnload) {
  auto module = pe::PeModule::load_file(fixture_path("exports_fixture"));
  // The export is a variable, so find_export gives its address and the test reads through it what
  // the entry routine stored during the load.
  EXPECT_EQ(*static_cast<uint32_t*>(module->find_export("fixture_entry_reason")),
            pe::kDllProcessAttach);
  EXPECT_EQ(*static_cast<void**>(module->find_export("fixture_entry_instance")), module->base());

  // The observer can be installed only once the image is loaded, and must be there before reset
  // runs the detach call. The reason is recorded on the host's side because the image's own
  // variables are gone after the unload.
  observed_reason = kNoReason;
  *static_cast<EntryObserver*>(module->find_export("fixture_entry_observer")) = observe_entry;
  module.reset();
  EXPECT_EQ(observed_reason, pe::kDllProcessDetach);
}

TEST(EntryRoutineTest, RefusedAttachFailsTheLoadAndLeavesNothingMapped) {
  constexpr uint32_t kFixtureBase = 0x10300000;  // as its build sets it
  constexpr uint32_t kFixtureSpan = 0x10000;     // more than its image
  // Establishes that the range was free beforehand, so that anything found there after the refused
  // load could only have come from it.
  ASSERT_FALSE(range_is_mapped(kFixtureBase, kFixtureSpan));
  try {
    pe::PeModule::load_file(fixture_path("refuses_attach_fixture"));
    FAIL() << "a DLL that refused to attach was loaded";
  } catch (const pe::PeError& error) {
    EXPECT_EQ(std::string(error.what()), fixture_path("refuses_attach_fixture") +
                                             ": the entry routine refused DLL_PROCESS_ATTACH");
  }
  EXPECT_FALSE(range_is_mapped(kFixtureBase, kFixtureSpan));
}

// Each unload leaves the image's range unmapped and no descriptor open; heap leaks are the
// sanitized run's to find.
TEST(LoadCycleTest, EveryLoadOfTheFixtureStartsFromItsInitialData) {
  const size_t descriptors = descriptor_count();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    auto module = pe::PeModule::load_file(fixture_path("exports_fixture"));
    const auto bump = reinterpret_cast<Bump>(module->find_export("fixture_bump"));
    // The stored value starts at 41. The second call shows that the image keeps its change, and so
    // that a leftover image would be noticed: the next cycle's first bump would then give 44
    // instead of 42.
    ASSERT_EQ(bump(), 42) << "cycle " << cycle;
    ASSERT_EQ(bump(), 43) << "cycle " << cycle;
    // Base and size are read before reset, since the module can no longer be asked afterwards.
    const auto base = reinterpret_cast<uintptr_t>(module->base());
    const size_t size = module->size();
    module.reset();
    ASSERT_FALSE(range_is_mapped(base, size)) << "cycle " << cycle;
  }
  EXPECT_EQ(descriptor_count(), descriptors);
}

TEST(LoadCycleTest, EveryLoadOfCorvaneGauHasAnEmptyImportTable) {
  static const PanelTable host_table{};
  const size_t descriptors = descriptor_count();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    auto module = host::load_gau_module(gau_path());
    ASSERT_EQ(module->import_table()->panel, nullptr) << "cycle " << cycle;
    // Dirties the field on purpose. If a later load reused this image's data, the null check at
    // the top of the next cycle would fail.
    module->import_table()->panel = &host_table;
    const auto base = reinterpret_cast<uintptr_t>(module->instance_handle());
    module.reset();
    // Only the first 0x1000 bytes from the instance handle are checked here.
    ASSERT_FALSE(range_is_mapped(base, 0x1000)) << "cycle " << cycle;
  }
  EXPECT_EQ(descriptor_count(), descriptors);
}

// Two images of one file at once are two separate modules.
TEST(LoadCycleTest, TwoLoadsAtOnceHaveTheirOwnState) {
  auto a = pe::PeModule::load_file(fixture_path("exports_fixture"));
  auto b = pe::PeModule::load_file(fixture_path("exports_fixture"));
  // Both images ask for the same preferred base, and only one can have it, so the other must be
  // placed elsewhere and relocated.
  EXPECT_NE(a->base(), b->base());
  // Only the first image is bumped: its value goes from 41 to 42 while the second stays at 41.
  reinterpret_cast<Bump>(a->find_export("fixture_bump"))();
  EXPECT_EQ(*static_cast<int*>(a->find_export("fixture_value")), 42);
  EXPECT_EQ(*static_cast<int*>(b->find_export("fixture_value")), 41);
}

}  // namespace
