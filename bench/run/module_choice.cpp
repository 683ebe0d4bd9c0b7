/*
 * Picks the module file, by name or by folder search, and loads it, keeping how it was picked so
 * that a load failure can say so.
 */
#include "module_choice.h"

#include <stdexcept>

#include "bench/host/module_file.h"
#include "bench/layout/gauge_folders.h"

namespace run {

namespace fs = std::filesystem;

std::optional<ModuleChoice> find_run_module(const std::optional<std::string>& option,
                                            const std::vector<fs::path>& folders) {
  // A named file skips the folder search and is not checked here; a wrong path surfaces in
  // open_run_module().
  if (option) return ModuleChoice{*option, true};
  if (const std::optional<fs::path> found = layout::find_module(kModuleName, folders)) {
    return ModuleChoice{found->string(), false};
  }
  return std::nullopt;
}

std::unique_ptr<host::LoadedModule> open_run_module(const ModuleChoice& choice) {
  try {
    return host::open_module_file(choice.file);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(std::string(error.what()) + " (the " + kModuleName + " module, " +
                             choice.how() + ")" +
                             (choice.named ? "" : "; --module FILE names another"));
  }
}

}  // namespace run
