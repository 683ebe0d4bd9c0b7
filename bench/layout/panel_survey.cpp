/*
 * Matches a parsed panel.cfg against the one module the bench runs: each window gets a background
 * picture and a size, each gauge line a placement status and, where it can be known, a drawn size.
 * survey_panel makes a Surveyor for one pass; in a window the background is loaded first, the size
 * is worked out from it, and the gauges are placed last and checked against that size. Module
 * lookups, decoded pictures and warnings are shared by all windows. What goes wrong with a line or
 * a picture becomes a warning, merged with the reader's own in line order.
 */
#include "panel_survey.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "bench/picture/dib_decoder.h"
#include "config_text.h"
#include "gauge_folders.h"
#include "window_edges.h"

namespace layout {

namespace fs = std::filesystem;

namespace {

using config_text::in_quotes;
using config_text::lower;
using config_text::same_name;

constexpr std::string_view kPlainFileKey = "file";
constexpr std::string_view kScreenFilePrefix = "file_";  // file_1024: for a 1024-wide screen

std::string joined_names(const RunModule& module) {
  std::string names;
  for (const KnownGauge& g : module.gauges) names += (names.empty() ? "" : ", ") + g.name;
  return names;
}

// The plain file= first, else the variant for the largest screen: the window is drawn at its
// own size whichever picture it has, and the largest is the sharpest.
const BackgroundFile* chosen_file(const PanelWindow& window) {
  // Starting at -1 lets a variant whose suffix is no number, counted as 0, still win when there is
  // nothing better. With file_1024 and file_1600 the second is chosen; of two equal widths the
  // first stays. Null when the window lists no file.
  const BackgroundFile* best = nullptr;
  int best_screen = -1;
  for (const BackgroundFile& file : window.files) {
    if (file.key == kPlainFileKey) return &file;
    // Keys are expected to be "file" or to start with "file_", in lower case; substr throws on a
    // key shorter than the prefix.
    const std::string_view width = std::string_view(file.key).substr(kScreenFilePrefix.size());
    const int screen = config_text::parse_int(width).value_or(0);
    if (screen > best_screen) best = &file, best_screen = screen;
  }
  return best;
}

std::vector<uint8_t> file_bytes(const fs::path& path) {
  // A file that cannot be opened gives an empty vector here, not an exception, so it is left to
  // the decoder to judge.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int rounded(double value) { return static_cast<int>(std::lround(value)); }

std::string full_name(const GaugeLine& line) {
  return line.module + (line.gauge.empty() ? "" : "!" + line.gauge);
}

std::string number_or_query(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "?";
}

// Good for a single survey(): that call moves the warnings and missing modules out, while found_
// keeps its answers and would not report a module again. The config, folders and module are held
// by reference and must outlive the object.
class Surveyor {
 public:
  Surveyor(const PanelConfig& config, const std::vector<fs::path>& folders, const RunModule& module)
      : config_(config), folders_(folders), module_(module) {}

  PanelSurvey survey() {
    PanelSurvey out;
    out.file = config_.file;
    out.colours = config_.colours;
    out.gauge_folders = folders_;
    out.module_file = module_.file;
    out.module_named = module_.named;
    // Taken over before the windows are surveyed, since the assignment replaces the whole list.
    // The stable sort below then keeps the reader's warning ahead of the survey's on the same
    // line.
    warnings_ = config_.warnings;
    for (const PanelWindow& window : config_.windows) out.windows.push_back(survey_window(window));
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const PanelWarning& a, const PanelWarning& b) { return a.line < b.line; });
    out.warnings = std::move(warnings_);
    out.missing_modules = std::move(missing_);
    return out;
  }

 private:
  void warn(int line, const std::string& message) {
    warnings_.push_back({line, config_text::printable(message)});
  }

  SurveyedWindow survey_window(const PanelWindow& window) {
    SurveyedWindow out;
    out.window = window;
    if (const BackgroundFile* file = chosen_file(window)) out.background = background(*file);
    // Needs out.background, whose picture can supply a missing side, and must come before the
    // gauges, which are checked against the result.
    size(out);
    std::map<std::string, int> run_here;  // the gauges this window runs, lower case, to lines
    for (const GaugeLine& line : window.gauges) {
      SurveyedGauge g = placement(line);
      if (g.status == PlacementStatus::kDrawn) {
        // Only gauges of the bench's own module get here, so the gauge name alone is key enough.
        // emplace keeps the first entry, so a third placement also points to the first line. The
        // map is per window: the same gauge may be drawn in two windows.
        const auto [first, is_new] = run_here.emplace(lower(line.gauge), line.line);
        if (!is_new) {
          g.status = PlacementStatus::kInvalid;
          g.same_as_line = first->second;
          warn(line.line, line.key + ": " + full_name(line) + " stands in [" + window.section +
                              "] already, on line " + std::to_string(first->second) +
                              "; the bench runs a gauge once in a window and draws this one "
                              "as a placeholder");
        }
      }
      // Testing the width is enough, as size() leaves both sides set or neither. Placeholders are
      // checked too, even with a side unknown; a line the reader marked invalid has no position to
      // check.
      if (out.width && !line.invalid) warn_off_window(g, out);
      out.gauges.push_back(std::move(g));
    }
    return out;
  }

  // The window must have both sides. An unknown side of the gauge is printed as "?", as in "(10,
  // 20, 64 x ?)".
  void warn_off_window(const SurveyedGauge& g, const SurveyedWindow& window) {
    const WindowFit fit =
        window_fit(g.line.x, g.line.y, g.width, g.height, *window.width, *window.height);
    if (fit == WindowFit::kInside) return;
    const std::string box = "(" + std::to_string(g.line.x) + ", " + std::to_string(g.line.y) +
                            ", " + number_or_query(g.width) + " x " + number_or_query(g.height) +
                            ")";
    warn(g.line.line, g.line.key + ": " + full_name(g.line) + " " + box + " lies " +
                          (fit == WindowFit::kPartlyOutside ? "partly" : "wholly") + " outside [" +
                          window.window.section + "], " + std::to_string(*window.width) + " x " +
                          std::to_string(*window.height));
  }

  SurveyedBackground background(const BackgroundFile& file) {
    SurveyedBackground out;
    out.file = file.name;
    out.path = find_in_folder(panel_folder(config_.file), file.name);
    if (!out.path) {
      warn(file.line, "background " + in_quotes(file.name) + " is not in the panel folder");
      return out;
    }
    // Windows that share a picture share its decoding.
    const auto [cached, is_new] = pictures_.emplace(*out.path, nullptr);
    // The entry starts as null and stays null when decoding throws, so a second window with the
    // same unreadable picture neither decodes nor warns again.
    if (is_new) {
      try {
        cached->second = picture::decode_bmp_file(file_bytes(*out.path));
      } catch (const std::runtime_error& error) {
        warn(file.line, "background " + in_quotes(file.name) + " cannot be drawn: " + error.what());
      }
    }
    out.picture = cached->second;
    return out;
  }

  // size_mm, a missing side from the picture's aspect, else the picture's own size; a
  // virtual cockpit without size_mm takes its pixel_size.
  void size(SurveyedWindow& out) {
    const PanelWindow& w = out.window;
    out.width = w.width;
    out.height = w.height;
    // pixel_size counts only when size_mm gives neither side, so the two units are never mixed in
    // one window.
    if (!out.width && !out.height && w.kind == WindowKind::kVirtualCockpit) {
      out.width = w.pixel_width;
      out.height = w.pixel_height;
    }
    const picture::Picture* picture = out.background ? out.background->picture.get() : nullptr;
    if (picture) {
      // Height over width: an 800 x 600 picture gives 0.75, so a width of 1000 gets a height of
      // 750, and a height of 300 gets a width of 400. The floor of 1 keeps a very flat or narrow
      // picture from rounding a side to 0.
      const double aspect = double(picture->height()) / picture->width();
      if (!out.width && !out.height) {
        out.width = picture->width();
        out.height = picture->height();
      } else if (!out.height) {
        out.height = std::max(1, rounded(*out.width * aspect));
      } else if (!out.width) {
        out.width = std::max(1, rounded(*out.height / aspect));
      }
    }
    if (!out.width || !out.height) {
      // A lone side is dropped too, so later code sees a whole size or none. The side that size_mm
      // gave remains in out.window, where size_by_gauges picks it up.
      out.width.reset();
      out.height.reset();
      warn(w.line, "[" + w.section +
                       "] has no size: size_mm is not complete and there is no "
                       "background picture to take it from");
    }
  }

  SurveyedGauge placement(const GaugeLine& line) {
    SurveyedGauge g;
    g.line = line;
    g.width = line.width;
    g.height = line.height;
    // The status keeps its initial value, and the module is not looked up, so an invalid line adds
    // no missing module.
    if (line.invalid) return g;
    const bool ours = same_name(module_stem(line.module), module_.name);
    // module_found stands first because it also records and warns of missing modules; behind the
    // test of ours it would be skipped for every other module. The bench's module itself counts as
    // another one when it was not named and is in no gauges folder.
    if (!module_found(line) || !ours) {
      g.status = PlacementStatus::kOtherModule;
      return g;
    }
    const auto known =
        std::find_if(module_.gauges.begin(), module_.gauges.end(),
                     [&](const KnownGauge& k) { return same_name(k.name, line.gauge); });
    if (known == module_.gauges.end()) {
      g.status = PlacementStatus::kUnknownGauge;
      const std::string what = line.gauge.empty() ? "names no gauge after \"!\""
                                                  : "has no gauge " + in_quotes(line.gauge);
      warn(line.line,
           line.key + ": " + module_.name + " " + what + " (it has " + joined_names(module_) + ")");
      return g;
    }
    // From here on both sides and run_gauge are set; resolve_panel_layout dereferences the sides
    // of a drawn gauge unchecked and compares run_gauge exactly, case included.
    g.status = PlacementStatus::kDrawn;
    g.run_gauge = known->name;  // the module's own spelling, as the host finds it
    // A width or a height alone scales the other side in proportion.
    const double scale = line.width    ? double(*line.width) / known->width
                         : line.height ? double(*line.height) / known->height
                                       : 1.0;
    g.width = line.width.value_or(rounded(known->width * scale));
    g.height = line.height.value_or(rounded(known->height * scale));
    return g;
  }

  // Warns once for each module the gauges folders lack.
  bool module_found(const GaugeLine& line) {
    // The key is the name as written apart from case, path included, so "sub\mod" and "mod" are
    // looked up, and reported, separately. The warning carries the first line that names the
    // module.
    const std::string key = lower(line.module);
    const auto cached = found_.find(key);
    if (cached != found_.end()) return cached->second;
    // A module that was named needs no copy in the gauges folders; for it the search is skipped.
    const bool found = (module_.named && same_name(module_stem(line.module), module_.name)) ||
                       find_module(line.module, folders_).has_value();
    if (!found) {
      missing_.push_back(line.module);
      warn(line.line, "module " + in_quotes(line.module) +
                          " is in none of the gauges folders; its gauges are placeholders");
    }
    found_.emplace(key, found);
    return found;
  }

  const PanelConfig& config_;
  const std::vector<fs::path>& folders_;
  const RunModule& module_;
  std::vector<PanelWarning> warnings_;
  std::map<std::string, bool> found_;  // lower-case module name: in a gauges folder
  std::vector<std::string> missing_;
  std::map<fs::path, std::shared_ptr<const picture::Picture>> pictures_;  // null: unreadable
};

}  // namespace

const char* status_name(PlacementStatus status) {
  switch (status) {
    case PlacementStatus::kDrawn: return "drawn";
    case PlacementStatus::kOtherModule: return "other module";
    case PlacementStatus::kUnknownGauge: return "unknown gauge";
    case PlacementStatus::kInvalid: return "invalid";
  }
  // Reached only by a value outside the enum.
  return "invalid";
}

// Ignores case, and the first of several equal sections wins. The reference points into this
// survey and lives no longer than it.
const SurveyedWindow& PanelSurvey::window(const std::string& section) const {
  for (const SurveyedWindow& w : windows) {
    if (same_name(w.window.section, section)) return w;
  }
  std::vector<std::string> sections;
  for (const SurveyedWindow& w : windows) sections.push_back(w.window.section);
  throw_no_section(file, section, sections);
}

// The first window with a gauge to run, else the first window of all, which then shows
// placeholders at most; throws only when the panel has no window.
const SurveyedWindow& PanelSurvey::default_window() const {
  for (const SurveyedWindow& w : windows) {
    for (const SurveyedGauge& g : w.gauges) {
      if (g.status == PlacementStatus::kDrawn) return w;
    }
  }
  if (windows.empty()) throw std::runtime_error(file + ": no window to draw");
  return windows.front();
}

PanelSurvey survey_panel(const PanelConfig& config, const std::vector<fs::path>& gauge_folders,
                         const RunModule& module) {
  return Surveyor(config, gauge_folders, module).survey();
}

}  // namespace layout
