// The cross toolchain's objdump on the shipped corvane.gau, for tests that read the file as
// the toolchain sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Everything objdump wrote, its errors after its output, for `flags` ({"-p"}, {"-d", ...}) on
// corvane.gau.
std::string objdump(const std::vector<std::string>& flags);

struct Section {
  std::string name;
  uint32_t vma;  // with the image base
  uint32_t size;
  std::string flags;
};

// The section table as objdump -h lists it.
std::vector<Section> sections();
