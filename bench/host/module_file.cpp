/*
 * Dispatches on the path alone to one of two loaders, whose exceptions reach the caller unchanged.
 */
#include "module_file.h"

#include "bench/file_kind.h"
#include "bench/project_paths.h"
#include "gau_module.h"

namespace host {

std::unique_ptr<LoadedModule> open_module_file(const std::string& path) {
  if (files::is_elf_build(path)) return load_elf_module(path, project::shipped_module().string());
  return load_gau_module(path);
}

}  // namespace host
