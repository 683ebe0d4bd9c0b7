// The simulator's panel configuration (panel.cfg): [WindowNN] sections, each with its
// size_mm and its gauge lines "gaugeNN=module!gauge, x, y[, w[, h]]". Keys are matched
// without regard to case, as the simulator does; comments start with // or ;.
// Other sections and the window keys the bench has no use for (file, position, visible,
// ident, ...) are accepted and left alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GaugeLine {
  std::string module;            // before the "!"
  std::string gauge;             // after it
  int x = 0;                     // top-left corner in panel units
  int y = 0;
  std::optional<int> width;      // drawn width; absent: the gauge's own
  std::optional<int> height;     // drawn height; absent: scaled like the width
  int line = 0;
};

struct PanelWindow {
  std::string section;  // "Window00"
  int width = 0;        // size_mm: the window's coordinate space
  int height = 0;
  std::vector<GaugeLine> gauges;  // in the order of their numbers
  int line = 0;                   // of the section header
};

struct PanelConfig {
  std::string file;
  std::vector<PanelWindow> windows;  // in file order
};

// Throws std::runtime_error "file:line: problem" on malformed input.
PanelConfig parse_panel_config(std::string_view text, const std::string& file_name);
PanelConfig read_panel_config(const std::string& path);

// The window named "WindowNN"; throws naming the file when it is missing.
const PanelWindow& panel_window(const PanelConfig& config, const std::string& section);
