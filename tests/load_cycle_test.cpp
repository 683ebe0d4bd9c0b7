// Loading and unloading each build many times in one process, with a whole life of the
// panel in every load: each load starts with the records of a fresh one, and an unload
// leaves no instance-handle mapping, sound object, file handle, view or descriptor behind
// (heap leaks are the sanitized run's to find).
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <filesystem>

#include "platform/dsound/dsound_standin.h"
#include "platform/win32_stand_ins.h"
#include "tests/support/module_test.h"

using host::HostSession;

namespace {

constexpr int kCycles = 200;
constexpr size_t kPage = 0x1000;

size_t descriptor_count() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

bool page_is_mapped(const void* address) {
  unsigned char resident;
  return mincore(const_cast<void*>(address), kPage, &resident) == 0;
}

class LoadCycleTest : public testing::TestWithParam<Build> {};
INSTANTIATE_FOR_EACH_BUILD(LoadCycleTest);

TEST_P(LoadCycleTest, EveryLoadStartsAfreshAndEveryUnloadLeavesNothingBehind) {
  const size_t descriptors = descriptor_count();
  std::string adi_at_load;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    dsound_standin::reset();
    const void* instance = nullptr;
    {
      HostSession host(load_build(GetParam()));
      instance = host.module().instance_handle();
      if (cycle == 0) adi_at_load = hidden_pattern(host, "adi1");
      ASSERT_EQ(hidden_pattern(host, "adi1"), adi_at_load) << "the last load's bits are gone";
      // A life that changes hidden bits and makes, plays and releases the click.
      host.service("adi1", kServiceLink);
      host.state().publish_i32("LIGHT_back", 1);
      host.service("adi1", kServiceUpdate);
      ASSERT_NE(hidden_pattern(host, "adi1"), adi_at_load);
      host.service("rmi", kServiceInstall,
                   static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance)));
      host.click(host.gauge("rmi")->mouse_table[4].handler, 0, 0);
      host.service("rmi", kServiceRelease);
      ASSERT_EQ(dsound_standin::played().size(), 1u) << "the click from the module's resource";
    }
    ASSERT_FALSE(page_is_mapped(instance));
    ASSERT_EQ(dsound_standin::live_devices(), 0);
    ASSERT_EQ(dsound_standin::live_buffers(), 0);
    ASSERT_EQ(platform::open_handles(), 0);
    ASSERT_EQ(platform::mapped_views(), 0);
  }
  EXPECT_EQ(descriptor_count(), descriptors);
  dsound_standin::reset();
}

}  // namespace
