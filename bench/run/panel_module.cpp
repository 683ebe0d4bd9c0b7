/*
 * Resolves the gauges folders, then the module, then its pictures, each step using the one before;
 * a missing module becomes an error only in take_module().
 */
#include "panel_module.h"

#include <stdexcept>

#include "bench/layout/gauge_folders.h"
#include "bench/project_paths.h"
#include "picture_choice.h"

namespace run {

PanelModule open_panel_module(const std::string& panel_file, const ModuleRequest& request,
                              const std::function<void(const std::string&)>& warn) {
  layout::GaugeFolders folders =
      layout::gauge_folders(panel_file, request.gauges, project::build_dir());
  for (const std::string& warning : folders.warnings) warn(warning);
  PanelModule found;
  found.gauge_folders = std::move(folders.folders);
  found.choice = find_run_module(request.module, found.gauge_folders);
  // With no module, `pictures` stays null too and request.pictures goes unused.
  if (found.choice) {
    found.module = open_run_module(*found.choice);
    found.pictures = choose_pictures(*found.module, request.pictures);
  }
  return found;
}

std::unique_ptr<host::LoadedModule> take_module(PanelModule& found) {
  if (!found.module) {
    throw std::runtime_error(
        std::string("no ") + kModuleName + ".gau (or " + kModuleName +
        ".dll) in the gauges folders searched: " + layout::folder_list(found.gauge_folders) +
        "; `make gau` builds build/corvane.gau, --module FILE names another");
  }
  // The move leaves found.module null, so a second call would throw; `choice`, `gauge_folders` and
  // `pictures` stay in `found`.
  return std::move(found.module);
}

}  // namespace run
