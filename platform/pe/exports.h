// The names a DLL exports, read from its export directory.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "pe_file.h"

namespace pe {

struct Export {
  std::string name;
  uint32_t rva;              // of the function or data record
  std::string forwarded_to;  // "OTHER.dll.Function" for a forwarded export, else empty
};

// Every named export; throws PeError when a table, a name or an address is out of place.
std::vector<Export> read_exports(const PeFile& file);

}  // namespace pe
