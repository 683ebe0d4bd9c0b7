/*
 * Reads an ELF file whole into memory, walks its section headers and sorts the entries of each
 * dynamic symbol section into imports and exports. Structures are copied out by read_or_throw at
 * offsets computed from the headers, so an offset beyond the end raises an exception that names
 * the path and the structure, and no partial result is returned.
 */
#include "elf_symbols.h"

#include <elf.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/pe/byte_range.h"

namespace inspect {

namespace {

template <typename T>
T read_or_throw(const pe::ByteView& file, uint64_t offset, const std::string& what) {
  auto value = file.read<T>(offset);
  if (!value) throw std::runtime_error(what + " lies outside the file");
  return *value;
}

}  // namespace

ElfSymbols read_elf_symbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  // This buffer backs the views below and lives until the return; the result holds std::string
  // copies, so nothing in it refers back here.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const pe::ByteView file(bytes.data(), bytes.size());
  const std::string name = path + ": ";

  const auto header = read_or_throw<Elf32_Ehdr>(file, 0, name + "ELF header");
  if (memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS32) {
    throw std::runtime_error(name + "not a 32-bit ELF file");
  }
  ElfSymbols symbols;
  for (uint32_t i = 0; i < header.e_shnum; ++i) {
    // Both operands are widened to 64 bits first, so a large header value cannot wrap round to a
    // small offset that would pass the bounds test.
    const auto section = read_or_throw<Elf32_Shdr>(
        file, uint64_t{header.e_shoff} + uint64_t{i} * sizeof(Elf32_Shdr), name + "section header");
    if (section.sh_type != SHT_DYNSYM) continue;
    const auto strings = read_or_throw<Elf32_Shdr>(
        file, uint64_t{header.e_shoff} + uint64_t{section.sh_link} * sizeof(Elf32_Shdr),
        name + "string table header");
    auto string_bytes = file.slice(strings.sh_offset, strings.sh_size);
    if (!string_bytes)
      throw std::runtime_error(name + "dynamic string table lies outside the file");
    const uint32_t count = section.sh_size / sizeof(Elf32_Sym);
    // Entry 0 of an ELF symbol table is the reserved null symbol. A 64-byte section holds four
    // 16-byte entries, of which 1 to 3 are read.
    for (uint32_t s = 1; s < count; ++s) {
      const auto symbol = read_or_throw<Elf32_Sym>(
          file, uint64_t{section.sh_offset} + uint64_t{s} * sizeof(Elf32_Sym), name + "symbol");
      auto text = string_bytes->c_string(symbol.st_name);
      if (!text) throw std::runtime_error(name + "symbol name lies outside its string table");
      const int binding = ELF32_ST_BIND(symbol.st_info);
      // A defined symbol needs a real section index for the lookup further down; values from
      // SHN_LORESERVE up, such as SHN_ABS, have no section header and are passed over.
      if (symbol.st_shndx == SHN_UNDEF) {
        if (binding == STB_GLOBAL) {
          symbols.imports.push_back(
              {std::string(*text), 0, ELF32_ST_TYPE(symbol.st_info) == STT_OBJECT});
        }
      } else if ((binding == STB_GLOBAL || binding == STB_WEAK) &&
                 symbol.st_shndx < SHN_LORESERVE) {
        // Data or code by the section it stands in: aliases made by the linker have no type.
        const auto home = read_or_throw<Elf32_Shdr>(
            file, uint64_t{header.e_shoff} + uint64_t{symbol.st_shndx} * sizeof(Elf32_Shdr),
            name + "section header of " + std::string(*text));
        symbols.exports.push_back(
            {std::string(*text), symbol.st_value, (home.sh_flags & SHF_EXECINSTR) == 0});
      }
    }
  }
  return symbols;
}

}  // namespace inspect
