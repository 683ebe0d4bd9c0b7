#include "builds.h"

#include <stdexcept>

std::vector<Build> tested_builds() { return {Build::kElf}; }

std::unique_ptr<LoadedModule> load_build(Build build) {
  switch (build) {
    case Build::kElf:
      return load_elf_module(CORVANE_ELF_PATH);
    case Build::kGau:
      break;
  }
  throw std::logic_error("no loader for this build");
}

std::string build_name(const testing::TestParamInfo<Build>& info) {
  return info.param == Build::kElf ? "elf" : "gau";
}

void PrintTo(Build build, std::ostream* out) {
  *out << (build == Build::kElf ? "ELF build" : "corvane.gau");
}
