// Reading a DLL file into memory for the loader, refusing a file too large to be a module.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace pe {

// The file's bytes; throws PeError naming the path when it cannot be read or is too large.
std::vector<uint8_t> read_pe_file(const std::string& path);

}  // namespace pe
