#include "module_file.h"

#include <filesystem>
#include <stdexcept>

#include "bench/file_kind.h"
#include "bench/project_paths.h"
#include "gau_module.h"

namespace host {

std::unique_ptr<LoadedModule> open_module_file(const std::string& path) {
  // A folder opens as a stream of no defined length, which neither loader should measure.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw std::runtime_error(path + ": is a folder, not a module file");
  }
  if (files::is_elf_build(path)) return load_elf_module(path, project::shipped_module().string());
  return load_gau_module(path);
}

}  // namespace host
