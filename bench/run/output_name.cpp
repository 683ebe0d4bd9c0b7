/*
 * Joins a base, the panel's name and the window into one folder name. The last two are reduced to
 * a small set of characters, while the base goes in as it is.
 */
#include "output_name.h"

#include <algorithm>
#include <cctype>

#include "bench/layout/config_text.h"
#include "bench/layout/gauge_folders.h"

namespace run {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPanelStem = "panel";  // panel.cfg, and the aircraft's panel folder

std::string plain(std::string name) {
  // The lambda takes unsigned char because std::isalnum is undefined for the negative values a
  // plain char can hold.
  std::replace_if(
      name.begin(), name.end(),
      [](unsigned char c) { return !std::isalnum(c) && c != '-' && c != '_' && c != '.'; }, '_');
  return name;
}

}  // namespace

std::string panel_name(const fs::path& panel_file) {
  const std::string stem = panel_file.stem().string();
  if (!layout::config_text::same_name(stem, kPanelStem)) return plain(stem);
  const fs::path folder = layout::panel_folder(panel_file);
  const bool aircraft = layout::config_text::same_name(folder.filename().string(), kPanelStem);
  const std::string name = plain((aircraft ? folder.parent_path() : folder).filename().string());
  // A folder without a name of its own, such as a root, falls back to the stem.
  return name.empty() ? kPanelStem : name;
}

std::string output_name(const std::string& base, const PanelChoice& panel,
                        const std::optional<std::string>& window) {
  std::string name = base;
  if (!panel.scenario_own) name += "-" + panel_name(panel.file);
  if (window) name += "-" + plain(*window);
  return name;
}

}  // namespace run
