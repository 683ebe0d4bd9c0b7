/*
 * Counts the cores in the calling thread's affinity mask, falling back to the machine's count.
 */
#include "available_cores.h"

#include <sched.h>

#include <thread>

namespace run {

int available_cores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
    return CPU_COUNT(&cores);
  }
  const int machine = int(std::thread::hardware_concurrency());
  // hardware_concurrency() returns 0 when it cannot tell.
  return machine > 0 ? machine : 1;
}

}  // namespace run
