// What a Windows loader reads of corvane.gau outside its records: the exported names, the
// resource directory, the version resource, every picture the gauge trees name and the click
// sound. The Windows test host reads them through Win32; the Linux side states them from the
// module's own definitions and generated artwork, so the trace comparison checks the file
// against what the module declares.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "module/records.h"
#include "trace_lines.h"

struct ExportedName {
  std::string name;
  bool is_data;          // lies in a section that is not executable
  std::string alias_of;  // the first name listed earlier at the same address, or empty
  bool operator==(const ExportedName&) const = default;
};

// A resource directory entry: type and name, each a number or a string, with its languages.
struct ResourceKey {
  uint32_t id;       // when the key is a number
  std::string name;  // when it is a string; then id is 0
  auto operator<=>(const ResourceKey&) const = default;
};
struct ResourceEntry {
  ResourceKey type;
  ResourceKey name;
  std::vector<uint16_t> languages;  // in ascending order
  bool operator<(const ResourceEntry& other) const {
    return type != other.type ? type < other.type : name < other.name;
  }
};

struct VersionFacts {
  bool found = false;
  std::vector<uint16_t> languages;  // of the version resource, in the resource directory
  uint16_t file_version[4] = {};
  uint16_t product_version[4] = {};
  std::vector<std::pair<uint16_t, uint16_t>> translations;   // language, code page
  std::vector<std::pair<std::string, std::string>> strings;  // in kVersionStringKeys order
};

// The version strings read and compared, in this order.
extern const char* const kVersionStringKeys[8];

struct PictureFacts {
  uint32_t id;
  bool decoded;
  int32_t width;
  int32_t height;  // rows, whichever way they are stored
  int bits_per_pixel;
};

struct ModuleSurface {
  std::vector<ExportedName> exports;     // in name order
  std::vector<ResourceEntry> resources;  // sorted
  VersionFacts version;
  std::vector<PictureFacts> pictures;  // those of picture_ids_named_by, in that order
  std::string click;                   // describe_wave of "SND_CLICK", or why there is none
};

void trace_surface(const ModuleSurface& surface, TraceLines& out);

// Every bitmap id the gauge trees name, ascending: each element's picture, the window picture
// (id + 1) of moving images and sprites, and the further pictures of icons.
std::vector<uint32_t> picture_ids_named_by(const struct Linkage& linkage);

// The RIFF/WAVE image's header and chunks in words, checking every length against the size.
std::string describe_wave(const uint8_t* bytes, size_t size);

// Resource types of the module, and the name of its click sound.
constexpr uint32_t kResourceTypeBitmap = 2;
constexpr uint32_t kResourceTypeRawData = 10;
constexpr uint32_t kResourceTypeVersion = 16;
constexpr uint32_t kVersionResourceId = 1;
constexpr const char* kClickResourceName = "SND_CLICK";
