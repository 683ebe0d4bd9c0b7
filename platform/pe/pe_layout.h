// Everything the loader learns from a DLL file before it maps anything: the checked headers
// and sections, the relocations, the imports and the exports, with the resource tree checked.
#pragma once

#include <vector>

#include "exports.h"
#include "imports.h"
#include "pe_file.h"

namespace pe {

struct PeLayout {
  PeFile file;
  std::vector<uint32_t> relocations;
  std::vector<ImportedFunction> imports;
  std::vector<Export> exports;
};

// Reads and checks the whole file; throws PeError at the first fault. `file` must outlive
// the result.
PeLayout read_layout(ByteView file);

}  // namespace pe
