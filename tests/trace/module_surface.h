// What a Windows loader reads of corvane.gau outside its records: the exported names and
// the version resource. The Windows test host reads them through Win32; the Linux side states
// them from the module's own definitions, so the trace comparison checks the file against
// what the module declares.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "trace_lines.h"

struct ExportedName {
  std::string name;
  bool is_data;   // lies in a section that is not executable
  std::string alias_of;  // the first name listed earlier at the same address, or empty
  bool operator==(const ExportedName&) const = default;
};

struct VersionFacts {
  bool found = false;
  std::vector<uint16_t> languages;  // of the version resource, in the resource directory
  uint16_t file_version[4] = {};
  uint16_t product_version[4] = {};
  std::vector<std::pair<uint16_t, uint16_t>> translations;  // language, code page
  std::vector<std::pair<std::string, std::string>> strings;  // in kVersionStringKeys order
};

// The version strings read and compared, in this order.
extern const char* const kVersionStringKeys[8];

struct ModuleSurface {
  std::vector<ExportedName> exports;  // in name order
  VersionFacts version;
};

void trace_surface(const ModuleSurface& surface, TraceLines& out);

// The surface as the module's definitions declare it.
ModuleSurface declared_surface();
