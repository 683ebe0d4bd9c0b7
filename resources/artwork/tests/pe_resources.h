// The resources of a PE32 image, read straight from the file: every leaf of the resource
// tree with its type, name or id, language and bytes. Throws std::runtime_error naming the
// field that is out of bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PeResource {
  uint32_t type_id = 0;  // 0 when the type is named
  std::string type_name;
  uint32_t id = 0;  // 0 when the resource is named
  std::string name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
};

constexpr uint32_t kResourceBitmap = 2;
constexpr uint32_t kResourceRawData = 10;
constexpr uint32_t kResourceVersion = 16;

std::vector<PeResource> read_pe_resources(const std::vector<uint8_t>& image);
