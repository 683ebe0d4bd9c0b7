/*
 * Turns the names in a panel.cfg into existing files by walking the disk one path component at a
 * time. The folder list is built first, named folders ahead of the default ones, and module lookup
 * then goes through it in that order, so an earlier folder wins. Every lookup ends in the same
 * component walk, which compares names without regard to case. File system errors are taken as
 * "not found" there, through error codes.
 */
#include "gauge_folders.h"

#include <algorithm>

#include "bench/file_kind.h"
#include "config_text.h"

namespace layout {

namespace fs = std::filesystem;

namespace {

// Tried in this order within one folder, so a .gau is preferred to a .dll beside it.
constexpr std::string_view kModuleExtensions[] = {".gau", ".dll"};

// `name` in `folder` in any case; an exact match wins over others.
std::optional<fs::path> child_in_any_case(const fs::path& folder, std::string_view name) {
  std::error_code error;
  const fs::path exact = folder / fs::path(std::string(name));
  if (fs::exists(exact, error)) return exact;
  // When several entries differ only in case and none matches exactly, the first one the directory
  // iterator yields is taken. A folder that cannot be read ends the loop through `error`.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (config_text::same_name(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

std::vector<std::string_view> components(std::string_view relative) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= relative.size()) {
    // With no separator left, npos is clamped to the size; `start` then becomes size + 1, which
    // ends the loop.
    const size_t end = std::min(relative.find_first_of("\\/", start), relative.size());
    const std::string_view part = relative.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

// A gauge line's module named with its extension, "corvane.gau": the file the simulator
// loads. Without one, it tries each of kModuleExtensions.
bool names_dll(std::string_view name) {
  return files::file_kind(name) == files::FileKind::kModule && !files::is_elf_build(name);
}

}  // namespace

fs::path panel_folder(const fs::path& panel_file) {
  // Made absolute first, because a bare "panel.cfg" has an empty parent path. The normalising
  // works on the text alone and does not resolve symbolic links.
  return fs::absolute(panel_file).lexically_normal().parent_path();
}

std::vector<fs::path> default_gauge_folders(const fs::path& panel_file,
                                            const fs::path& build_folder) {
  const fs::path panel = panel_folder(panel_file);
  std::vector<fs::path> folders;
  // Three steps up from the panel folder: <simulator>/Aircraft/Cessna/panel gives <simulator>.
  const fs::path simulator = panel.parent_path().parent_path().parent_path();
  if (const auto gauges = child_in_any_case(simulator, "Gauges")) folders.push_back(*gauges);
  folders.push_back(panel);
  folders.push_back(build_folder);
  return folders;
}

GaugeFolders gauge_folders(const fs::path& panel_file, const std::vector<std::string>& named,
                           const fs::path& build_folder) {
  GaugeFolders out;
  const auto add = [&](const fs::path& folder) {
    fs::path plain = fs::absolute(folder).lexically_normal();
    // A trailing slash leaves an empty filename, which would make "x/" and "x" compare unequal.
    // The relative-path test keeps the root folder from being treated this way.
    if (!plain.has_filename() && plain.has_relative_path()) plain = plain.parent_path();  // "x/"
    std::error_code error;
    // Equal paths match by text; equivalent() also catches two spellings of one folder, such as a
    // symbolic link. If it fails, the folder counts as new.
    const bool known = std::any_of(out.folders.begin(), out.folders.end(), [&](const fs::path& f) {
      return f == plain || fs::equivalent(f, plain, error);
    });
    if (!known) out.folders.push_back(plain);
  };
  for (const std::string& folder : named) {
    std::error_code error;
    if (fs::is_directory(folder, error)) {
      add(folder);
    } else {
      out.warnings.push_back("--gauges " + folder + ": " +
                             (fs::exists(folder, error) ? "not a folder" : "no such folder") +
                             "; left out");
    }
  }
  // Added last, so a default folder that was also named keeps its earlier place. These are not
  // checked for existence and give no warning.
  for (const fs::path& folder : default_gauge_folders(panel_file, build_folder)) add(folder);
  return out;
}

std::string folder_list(const std::vector<fs::path>& folders) {
  std::string text;
  for (const fs::path& folder : folders) text += (text.empty() ? "" : ", ") + folder.string();
  return text;
}

std::optional<fs::path> find_in_folder(const fs::path& folder, std::string_view relative) {
  const std::vector<std::string_view> parts = components(relative);
  if (parts.empty()) return std::nullopt;
  fs::path at = folder;
  for (const std::string_view part : parts) {
    // Steps back by dropping the last component of the path reached so far, without consulting the
    // disk.
    if (part == "..") {
      at = at.parent_path();
      continue;
    }
    // The walk commits to one match for each component and does not go back to try another folder
    // whose name differs only in case.
    const std::optional<fs::path> next = child_in_any_case(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  std::error_code error;
  // A folder with the wanted name is not a result; the last component must be a regular file.
  if (!fs::is_regular_file(at, error)) return std::nullopt;
  return at;
}

std::optional<fs::path> find_module(std::string_view name, const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    // Folders form the outer loop: a .dll in the first folder is found before a .gau in the
    // second. A name that already carries its extension gets nothing appended.
    if (names_dll(name)) {
      if (auto found = find_in_folder(folder, name)) return found;
      continue;
    }
    for (const std::string_view extension : kModuleExtensions) {
      if (auto found = find_in_folder(folder, std::string(name) + std::string(extension))) {
        return found;
      }
    }
  }
  return std::nullopt;
}

std::string module_stem(std::string_view name) {
  const std::vector<std::string_view> parts = components(name);
  std::string_view last = parts.empty() ? std::string_view() : parts.back();
  // Cuts at the last dot only, so "a.b.gau" keeps "a.b".
  if (names_dll(last)) last = last.substr(0, last.rfind('.'));
  return std::string(last);
}

}  // namespace layout
