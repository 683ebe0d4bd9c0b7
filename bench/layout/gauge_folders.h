// Finding what a panel.cfg names as the simulator does, on a file system that minds case:
// gauge modules in the gauges folders, background pictures beside the panel.cfg. Names are
// matched without regard to case, a component at a time, and '\' separates folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

// The folder that holds the panel.cfg, absolute and without "." or "..": a bare name,
// "./name" and the full path of one file give the same folder.
std::filesystem::path panel_folder(const std::filesystem::path& panel_file);

// The folders searched for modules when none are named: the simulator's own Gauges folder
// (an aircraft's panel.cfg lies in <simulator>/Aircraft/<aircraft>/panel/), the panel
// folder itself, and `build_folder`, where the bench's own module is built.
std::vector<std::filesystem::path> default_gauge_folders(const std::filesystem::path& panel_file,
                                                         const std::filesystem::path& build_folder);

// The folders searched for modules: those named (--gauges), then the default ones, each once.
// A named folder that does not exist is left out with a warning.
struct GaugeFolders {
  std::vector<std::filesystem::path> folders;
  std::vector<std::string> warnings;  // "--gauges DIR: no such folder; left out"
};
GaugeFolders gauge_folders(const std::filesystem::path& panel_file,
                           const std::vector<std::string>& named,
                           const std::filesystem::path& build_folder);

// "A, B, C": the folders as a message lists them.
std::string folder_list(const std::vector<std::filesystem::path>& folders);

// The existing path under `folder` that `relative` names ("Panel\\Main.bmp"), in any case.
std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder,
                                                    std::string_view relative);

// The file of module `name` ("Cessna", "sub\\mod"): <name>.gau, else <name>.dll, in the
// first folder that holds one; a name that ends in .gau or .dll is looked up as it stands.
std::optional<std::filesystem::path> find_module(std::string_view name,
                                                 const std::vector<std::filesystem::path>& folders);

// The module's name without its folders and extension: "sub\\Corvane.gau" -> "Corvane".
std::string module_stem(std::string_view name);

}  // namespace layout
