/*
 * Works out the project's folders from the running program's location. The root is searched for
 * once and then kept, so a later change of the current folder does not move it; the other paths
 * are built from it on each call without checking that they exist.
 */
#include "project_paths.h"

namespace project {

namespace fs = std::filesystem;

namespace {

const fs::path kDefaultPanel = fs::path("panels") / "panel.cfg";
const fs::path kBuild = "build";

fs::path find_root() {
  for (fs::path dir = program_dir(); !dir.empty(); dir = dir.parent_path()) {
    // With an error code the test does not throw, so a folder that cannot be read counts as having
    // no panel file.
    std::error_code error;
    if (fs::is_regular_file(dir / kDefaultPanel, error)) return dir;
    // The parent of "/" is "/" itself, so without this the loop would never end.
    if (dir == dir.root_path()) break;
  }
  return fs::current_path();
}

}  // namespace

const fs::path& program_dir() {
  static const fs::path dir = [] {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // An empty path makes find_root skip its loop and use the current folder.
    return error ? fs::path() : program.parent_path();
  }();
  return dir;
}

const fs::path& root() {
  static const fs::path found = find_root();
  return found;
}

fs::path default_panel() { return root() / kDefaultPanel; }
fs::path scenario_dir() { return root() / "scenarios"; }
fs::path build_dir() { return root() / kBuild; }
fs::path shipped_module() { return build_dir() / "corvane.gau"; }
fs::path drawn_artwork() { return build_dir() / "gau" / "artwork"; }
fs::path render_dir(const std::string& name) { return build_dir() / "render" / name; }

}  // namespace project
