// The name of a render's default output folder, build/render/<name>: two renders of one
// scenario on different panels, or different windows, must not write over each other.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "window_choice.h"

namespace run {

// `base` (the scenario's name, or the FlightGear run's) alone on its own panel; on another
// one with the panel's name after it, and with the window when one is named:
// "demo", "demo-Corvane_Twin", "demo-Corvane_Twin-Window02".
std::string output_name(const std::string& base, const PanelChoice& panel,
                        const std::optional<std::string>& window);

// What a panel.cfg is called by: the aircraft of <aircraft>/panel/panel.cfg, else a panel
// file's own name when it is not panel.cfg, else its folder's; letters, digits, '-', '_'
// and '.' kept, anything else '_'.
std::string panel_name(const std::filesystem::path& panel_file);

}  // namespace run
