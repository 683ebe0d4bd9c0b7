#include "module_file.h"

#include <stdexcept>

namespace {
bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

std::unique_ptr<LoadedModule> open_module_file(const std::string& path) {
  if (ends_with(path, ".so")) return load_elf_module(path);
  throw std::runtime_error(path + ": loading PE modules is not available in this build yet");
}
