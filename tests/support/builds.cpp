/*
 * Supplies the suite's build parameter and turns each value into a loaded module, a test-name
 * suffix and readable failure text.
 */
#include "builds.h"

#include <stdexcept>

#include "bench/host/gau_module.h"

using host::LoadedModule;

std::vector<Build> tested_builds() { return {Build::kElf, Build::kGau}; }

std::unique_ptr<LoadedModule> load_build(Build build) {
  switch (build) {
    case Build::kElf: return host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH);
    case Build::kGau: return host::load_gau_module(CORVANE_GAU_PATH);
  }
  // Reached only by a value outside the enum, since both enumerators return above.
  throw std::logic_error("no loader for this build");
}

std::string build_name(const testing::TestParamInfo<Build>& info) {
  return info.param == Build::kElf ? "elf" : "gau";
}

void PrintTo(Build build, std::ostream* out) {
  *out << (build == Build::kElf ? "ELF build" : "corvane.gau");
}
