// How many cores this process may run on: what taskset, cpusets and the machine allow.
#pragma once

namespace run {

int available_cores();  // at least 1

}  // namespace run
