// Where the bench finds what a command names no file for: the project's panels and
// scenarios, the shipped corvane.gau, the render folders. All lie in the checkout that holds
// the running program, found from the program's own place (/proc/self/exe) and not compiled
// in, so a checkout that is moved or copied whole keeps working.
#pragma once

#include <filesystem>
#include <string>

namespace project {

// The folder of the running program.
const std::filesystem::path& program_dir();

// The checkout: the nearest folder above the program that holds panels/panel.cfg; for a
// program outside any checkout, the current folder.
const std::filesystem::path& root();

std::filesystem::path default_panel();   // panels/panel.cfg
std::filesystem::path scenario_dir();    // scenarios/, where the built-in scenario belongs
std::filesystem::path build_dir();       // build/: the gauges folder of last resort
std::filesystem::path shipped_module();  // build/corvane.gau
std::filesystem::path drawn_artwork();   // build/gau/artwork: the pictures the build drew
std::filesystem::path render_dir(const std::string& name);  // build/render/<name>

}  // namespace project
