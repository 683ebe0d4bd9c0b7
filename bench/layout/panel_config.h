// The simulator's panel configuration (panel.cfg) as aircraft ship it: [WindowNN] and
// [VCockpitNN] sections with their size, background, colour, visibility and gauge lines
// "gaugeNN=module!gauge, x, y[, w[, h[, parameters]]]", window titles from [Window Titles]
// and the night colours of [Color].
//
// The reader takes the dialect of real files: sections and keys in any case, spaces or tabs
// around '=', CRLF or LF, bytes that are not UTF-8, comments after // or ; (whole lines and
// after values), gaps in the numbering. What it cannot use is a warning with its line, never
// a refusal of the file: a value it cannot read is left out, a line that cannot be placed is
// kept as invalid. Only a file that is no panel.cfg at all (empty, binary, no section) is
// refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

struct PanelColour {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const PanelColour&) const = default;
};

struct GaugeLine {
  std::string key;     // as written: "gauge13", "Gauge13"
  int number = 0;      // 13
  std::string module;  // before the "!", as written ("sub\\mod"); the whole name
                       // when there is no "!"
  std::string gauge;   // after it; empty for a bare module name
  int x = 0;           // top-left corner in the window's units (size_mm)
  int y = 0;
  std::optional<int> width;            // drawn width; absent: the gauge's own
  std::optional<int> height;           // drawn height; absent: scaled like the width
  std::string parameters;              // the sixth field onwards, as written
  std::optional<std::string> invalid;  // why the line cannot be placed; nullopt when it can
  int line = 0;
};

enum class WindowKind { kWindow, kVirtualCockpit };

struct BackgroundFile {
  std::string key;   // "file", "file_1024", in lower case
  std::string name;  // as written, relative to the panel folder
  int line = 0;
};

struct PanelWindow {
  std::string section;  // as written: "Window00", "VCockpit01"
  WindowKind kind = WindowKind::kWindow;
  int line = 0;                       // of the section header
  std::optional<std::string> title;   // from [Window Titles]
  std::optional<int> width;           // size_mm: the window's coordinate space; either
  std::optional<int> height;          // may be missing (taken from the background's aspect)
  std::vector<BackgroundFile> files;  // file= and file_NNNN= in file order
  std::optional<PanelColour> background_colour;
  std::optional<bool> visible;
  std::vector<double> window_size;  // one or two fractions of the screen
  std::vector<double> window_pos;
  std::optional<int> pixel_width;  // pixel_size (virtual cockpits)
  std::optional<int> pixel_height;
  std::optional<std::string> texture;  // virtual cockpits
  std::vector<GaugeLine> gauges;       // in the order of their numbers
};

// The panel's lighting colours; each absent when the file does not give it.
struct PanelColours {
  std::optional<PanelColour> day;
  std::optional<PanelColour> night;     // the unlit parts at night
  std::optional<PanelColour> luminous;  // the lit parts at night
};

struct PanelWarning {
  int line = 0;
  std::string message;
};

struct PanelConfig {
  std::string file;
  std::vector<PanelWindow> windows;  // windows and virtual cockpits in file order
  PanelColours colours;
  std::vector<PanelWarning> warnings;  // in line order
};

// Throws std::runtime_error "file:line: problem" when the text is no panel.cfg at all.
PanelConfig parse_panel_config(std::string_view text, const std::string& file_name);
// Also refuses a path that is no readable file, or one far larger than any panel.cfg.
PanelConfig read_panel_config(const std::string& path);

// The window or virtual cockpit of that section name (any case); null when there is none.
const PanelWindow* find_panel_window(const PanelConfig& config, std::string_view section);
// The same, throwing std::runtime_error naming the file and the sections there are.
const PanelWindow& panel_window(const PanelConfig& config, const std::string& section);

// Throws std::runtime_error: the file has no such section, and these are the ones it has.
[[noreturn]] void throw_no_section(const std::string& file, const std::string& section,
                                   const std::vector<std::string>& sections);

// "file:line: message", as the bench prints a warning.
std::string located(const PanelConfig& config, const PanelWarning& warning);

}  // namespace layout
