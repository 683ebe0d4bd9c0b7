// The dynamic symbols of an i386 ELF shared object, read from its file: what the ELF build of
// the module exports and what it needs from other libraries.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace inspect {

struct ElfSymbol {
  std::string name;  // as the symbol table has it (C++ names mangled)
  uint32_t value;    // offset from the load base; 0 for an import
  bool is_data;      // an object rather than a function
};

struct ElfSymbols {
  std::vector<ElfSymbol> exports;  // defined global symbols
  std::vector<ElfSymbol> imports;  // undefined symbols that must be found (weak ones left out)
};

// Throws std::runtime_error naming the file and what is wrong with it.
ElfSymbols read_elf_symbols(const std::string& path);

}  // namespace inspect
