// The functions a DLL imports, read from its import directory.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "pe_file.h"

namespace pe {

struct ImportedFunction {
  std::string dll;    // as the image names it, e.g. "KERNEL32.dll"
  std::string name;   // function name, or "#7" for an import by ordinal
  uint32_t slot_rva;  // the address-table word that receives the function's address
  // The DLL's descriptor carries a binding time stamp: the slots were filled in advance with
  // the addresses of one particular build of the DLL.
  bool bound;

  std::string label() const { return dll + "!" + name; }  // "KERNEL32.dll!Sleep"
};

// Every import of every DLL the image names; throws PeError when a descriptor, a name or a
// thunk table is not inside the file's data or has no end there.
std::vector<ImportedFunction> read_imports(const PeFile& file);

}  // namespace pe
