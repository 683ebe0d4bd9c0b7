// The module a panel's gauges run on, set up one way for every command that opens one (a
// panel run, `panel`): the gauges folders of the panel file, those named with --gauges first
// and then the default ones; the module named with --module, else the one those folders
// give (module_choice.h), loaded; and its pictures, the folder named with --pictures, else
// the module's own (picture_choice.h).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/host/loaded_module.h"
#include "bench/picture/picture_source.h"
#include "module_choice.h"

namespace run {

// What a command names of its module; each one left out takes the default.
struct ModuleRequest {
  std::optional<std::string> module;    // --module
  std::vector<std::string> gauges;      // --gauges, searched before the default folders
  std::optional<std::string> pictures;  // --pictures
};

struct PanelModule {
  std::vector<std::filesystem::path> gauge_folders;  // in the order they are searched
  std::optional<ModuleChoice> choice;                // nullopt: none named, none in the folders
  std::unique_ptr<host::LoadedModule> module;        // loaded from `choice`; null without one
  std::unique_ptr<picture::PictureSource> pictures;  // the module's; null without one
};

// Each named gauges folder that is missing is one line given to `warn` ("--gauges DIR: no
// such folder; left out"), before the module is loaded. A module that cannot be loaded is
// one std::runtime_error naming the file and how it was chosen (open_run_module).
PanelModule open_panel_module(const std::string& panel_file, const ModuleRequest& request,
                              const std::function<void(const std::string&)>& warn);

// The loaded module, taken out of `found` for a host session. Throws std::runtime_error
// naming the folders searched when none was found.
std::unique_ptr<host::LoadedModule> take_module(PanelModule& found);

}  // namespace run
