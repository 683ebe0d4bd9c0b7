// Test helper: a PE32 DLL file made in memory that carries nothing but raw-data resources of
// the test's choosing, for tests that need a module handle whose resource section holds
// exactly those bytes (mapped with pe::ResourceImage, the platform's lookup walks it).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct RawDataResource {
  std::string name;   // a string name, as "SND_CLICK"
  uint16_t language;  // e.g. 2057, English (United Kingdom)
  std::vector<uint8_t> bytes;
};

// The DLL file: headers and one section, .rsrc, with the type / name / language tree of the
// resources (one name directory entry per distinct name, its languages beneath it).
std::vector<uint8_t> resource_dll(const std::vector<RawDataResource>& resources);
