// Which module file a panel command runs for corvane's gauges: the one named with --module,
// else the one the gauges folders give, as the simulator would load it (corvane.gau, else
// corvane.dll, in the first folder that holds one, in any case). Every command takes it from
// here (through panel_module.h), so they all draw the same file and refuse a damaged one alike.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/host/loaded_module.h"

namespace run {

// The gauge lines corvane's gauges stand on read corvane!<gauge>.
constexpr const char* kModuleName = "corvane";

struct ModuleChoice {
  std::string file;
  bool named = false;  // with --module; otherwise found in the gauges folders
  const char* how() const { return named ? "named with --module" : "from the gauges folders"; }
};

// The module named with `option`, else the gauges folders' one; nullopt when neither is.
std::optional<ModuleChoice> find_run_module(const std::optional<std::string>& option,
                                            const std::vector<std::filesystem::path>& folders);

// Loads the chosen file. A file that cannot be loaded is one std::runtime_error naming the
// file, what is wrong with it and how it was chosen.
std::unique_ptr<host::LoadedModule> open_run_module(const ModuleChoice& choice);

}  // namespace run
