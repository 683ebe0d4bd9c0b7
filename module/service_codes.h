// Service codes the host sends to a gauge's service callback.
#pragma once

#include <stdint.h>

constexpr uint32_t kServiceInstall = 2;   // extra value: the module's instance handle
constexpr uint32_t kServiceLink = 4;      // link named variables
constexpr uint32_t kServiceUpdate = 6;    // before every update: refresh, visibility
constexpr uint32_t kServiceRelease = 12;  // the gauge is closed
