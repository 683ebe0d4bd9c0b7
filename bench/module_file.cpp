/*
 * Chooses a loader by the path's ending: a name ending in exactly ".so", in lower case, goes to
 * the ELF loader together with the shipped module's path, and any other name goes to the gau
 * loader.
 */
#include "module_file.h"

#include "bench/host/gau_module.h"
#include "bench/project_paths.h"

namespace host {

namespace {
bool ends_with(const std::string& s, const std::string& suffix) {
  // The length test comes first because the subtraction would wrap round for a string shorter than
  // the suffix.
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

std::unique_ptr<LoadedModule> open_module_file(const std::string& path) {
  if (ends_with(path, ".so")) return load_elf_module(path, project::shipped_module().string());
  return load_gau_module(path);
}

}  // namespace host
