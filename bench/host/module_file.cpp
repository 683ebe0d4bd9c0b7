#include "module_file.h"

#include <filesystem>

#include "bench/project_paths.h"
#include "gau_module.h"

namespace host {

namespace {

constexpr const char* kElfExtension = ".so";
constexpr const char* kDllExtensions[] = {".gau", ".dll"};

std::string extension(const std::string& path) {
  return std::filesystem::path(path).extension().string();
}

}  // namespace

bool is_elf_build(const std::string& path) { return extension(path) == kElfExtension; }

bool has_module_extension(const std::string& path) {
  const std::string ext = extension(path);
  if (ext == kElfExtension) return true;
  for (const char* dll : kDllExtensions) {
    if (ext == dll) return true;
  }
  return false;
}

std::unique_ptr<LoadedModule> open_module_file(const std::string& path) {
  if (is_elf_build(path)) return load_elf_module(path, project::shipped_module().string());
  return load_gau_module(path);
}

}  // namespace host
