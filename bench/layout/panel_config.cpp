/*
 * Turns the text of a panel.cfg into a PanelConfig, reading line by line with the current section
 * as its state. A file that cannot be a panel.cfg is refused with an exception; lesser problems
 * become warnings with a line number, and reading goes on. read_panel_config checks the file on
 * disk and hands its text to parse_panel_config, which runs one Parser over it. A window is
 * collected in the parser until the next header or the end of the text closes it, and titles are
 * joined to windows only after that. The functions at the end look up a window in the finished
 * result and word the messages.
 */
#include "panel_config.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "config_text.h"
#include "gauge_line.h"
#include "known_keys.h"

namespace layout {

namespace {

using namespace config_text;

// 4 MiB (4,194,304 bytes), checked before the whole file is read into memory.
constexpr uintmax_t kMaxFileBytes = 4u << 20;  // real panel.cfg files hold tens of kilobytes
constexpr int kMaxColourLevel = 255;

// Numbered sections: [Window03], [VCockpit01]; the numbered keys are known_keys.h's.
constexpr std::string_view kWindowSection = "window";
constexpr std::string_view kCockpitSection = "vcockpit";

// What the entries under the current header are taken for. kNone holds until the first header.
// Under kOther, keys are still checked for being misplaced or repeated, but their values are
// dropped; under kIgnored, entries are skipped without a word.
enum class SectionKind { kNone, kWindow, kTitles, kColours, kOther, kIgnored };

// "gauge07" -> 7, "window12" -> 12 for the prefix given; nullopt otherwise.
std::optional<int> numbered(std::string_view lower_key, std::string_view prefix) {
  // substr stops at the end of a shorter key, so "win" merely fails to match; past this line the
  // key is at least as long as the prefix.
  if (lower_key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = lower_key.substr(prefix.size());
  // parse_int would also take a sign, so the digits are checked first: "window+3" and a bare
  // "window" are not numbered.
  if (!all_digits(digits)) return std::nullopt;
  return parse_int(digits);
}

// The keys that draw a warning when they stand outside a window. Others that window_entry reads,
// such as file, visible or texture, are not among them and pass silently in other sections.
bool is_window_key(const std::string& key) {
  return key == "size_mm" || key == "background_color" || key == "pixel_size" ||
         numbered(key, kGaugeKey).has_value();
}
bool is_colour_key(const std::string& key) {
  return key == "day" || key == "night" || key == "luminous";
}

// Good for one text only: parse() moves the result out, and the section and line state is not
// reset.
class Parser {
 public:
  explicit Parser(const std::string& file) { config_.file = file; }

  PanelConfig parse(std::string_view text) {
    refuse_what_is_no_panel(text);
    size_t start = 0;
    // With <=, the text after the last newline is read as a line too. For "a\n" the second round
    // has start 2, equal to the size, and reads one harmless empty line.
    while (start <= text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      read_line(text.substr(start, end - start));
      start = end + 1;
    }
    // No header follows the last window, so it is closed here. This must come before
    // attach_titles, which looks only among the windows already filed.
    finish_window();
    attach_titles();
    if (config_.windows.empty()) warn(1, "no [WindowNN] or [VCockpitNN] section");
    // Title warnings are added last but carry the lines of their titles, so the list is put back
    // in file order; the stable sort keeps several warnings for one line in the order they arose.
    std::stable_sort(config_.warnings.begin(), config_.warnings.end(),
                     [](const PanelWarning& a, const PanelWarning& b) { return a.line < b.line; });
    return std::move(config_);
  }

 private:
  [[noreturn]] void refuse(int line, const std::string& problem) const {
    throw std::runtime_error(config_.file + ":" + std::to_string(line) + ": " + problem);
  }

  // Runs before any line is parsed. One line that starts with '[', even without its closing
  // bracket, is enough to pass; entries before it are left for entry() to warn about.
  void refuse_what_is_no_panel(std::string_view text) const {
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
      const int line = 1 + int(std::count(text.begin(), text.begin() + nul, '\n'));
      refuse(line, "a NUL byte: a binary file, not a panel.cfg");
    }
    bool any_content = false;
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      const std::string_view content = trim(strip_comment(text.substr(start, end - start)));
      if (!content.empty() && content.front() == '[') return;
      any_content |= !content.empty();
      start = end + 1;
    }
    refuse(1, any_content ? "no [section] line: not a panel.cfg" : "empty: no section and no key");
  }

  void warn(int line, const std::string& message) {
    config_.warnings.push_back({line, printable(message)});
  }
  void warn(const std::string& message) { warn(line_, message); }

  void read_line(std::string_view raw) {
    const std::string_view content = trim(strip_comment(raw));
    if (content.empty()) return;
    if (content.front() == '[') {
      section(content);
    } else {
      entry(content);
    }
  }

  void section(std::string_view content) {
    // Must come first: it files window_ and gauges_, which a new window header resets below.
    finish_window();
    section_keys_.clear();
    // content is never empty here, as read_line has returned on blank lines. A lone "[" ends in
    // '[' and is caught too, so the size below is at least 2 and size - 2 cannot wrap.
    if (content.back() != ']') {
      warn("section header " + in_quotes(content) + " without closing ']'; its keys are ignored");
      kind_ = SectionKind::kIgnored;
      return;
    }
    const std::string name(trim(content.substr(1, content.size() - 2)));
    const std::string key = lower(name);
    // Names are compared as lower-case text: [WINDOW00] repeats [Window00], but [Window0] is a
    // section of its own. A header without its bracket is not recorded, so a later complete one
    // still counts as the first.
    const auto [first, is_new] = sections_.emplace(key, line_);
    if (!is_new) {
      warn("section [" + name + "] again (first on line " + std::to_string(first->second) +
           "); its keys are ignored");
      kind_ = SectionKind::kIgnored;
      return;
    }
    section_name_ = name;
    const bool window = numbered(key, kWindowSection).has_value();
    const bool cockpit = numbered(key, kCockpitSection).has_value();
    if (window || cockpit) {
      kind_ = SectionKind::kWindow;
      window_ = PanelWindow{};
      window_.section = name;
      window_.kind = window ? WindowKind::kWindow : WindowKind::kVirtualCockpit;
      window_.line = line_;
      // finish_window moves the gauge lines out but leaves their numbers in the map; uncleared,
      // they would clash with this window's gauges.
      gauges_.clear();
    } else if (key == "window titles") {
      kind_ = SectionKind::kTitles;
    } else if (key == "color") {
      kind_ = SectionKind::kColours;
    } else {
      kind_ = SectionKind::kOther;  // views, default view, ...: the simulator's business
    }
  }

  void entry(std::string_view content) {
    if (kind_ == SectionKind::kIgnored) return;
    // The first '=' divides the entry, so a value may itself hold one.
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      warn("expected key=value, not " + in_quotes(content));
      return;
    }
    const std::string_view written_key = trim(content.substr(0, equals));
    const std::string key = lower(written_key);
    const std::string_view value = trim(content.substr(equals + 1));
    if (key.empty()) {
      warn("no key before '=' in " + in_quotes(content));
      return;
    }
    // Has to precede misplaced(), whose messages name the current section; there is none yet.
    if (kind_ == SectionKind::kNone) {
      warn(in_quotes(written_key) + " stands before any section; ignored");
      return;
    }
    // The order matters: a misplaced key gets that one warning and is not recorded among the
    // section's keys.
    if (!misplaced(written_key, key) && first_in_section(written_key, key)) {
      switch (kind_) {
        case SectionKind::kWindow: window_entry(written_key, key, value); break;
        case SectionKind::kTitles: title_entry(key, value); break;
        case SectionKind::kColours: colour_entry(key, value); break;
        default: break;
      }
    }
  }

  // A key of windows outside a window, or of [Color] outside it.
  bool misplaced(std::string_view written_key, const std::string& key) {
    const bool in_window = kind_ == SectionKind::kWindow;
    if (is_window_key(key) && !in_window) {
      warn(std::string(written_key) + " belongs in a [WindowNN] or [VCockpitNN] section, not in [" +
           section_name_ + "]; ignored");
      return true;
    }
    if (is_colour_key(key) && kind_ != SectionKind::kColours) {
      warn(std::string(written_key) + " belongs in [Color], not in [" + section_name_ +
           "]; ignored");
      return true;
    }
    return false;
  }

  // The simulator reads the first of a key given twice in a section.
  bool first_in_section(std::string_view written_key, const std::string& key) {
    // Compares keys as text, so it finds gauge07 given twice but not gauge7 after gauge07;
    // window_entry finds that pair by number.
    const auto [first, is_new] = section_keys_.emplace(key, line_);
    if (!is_new) {
      warn(std::string(written_key) + " given again in [" + section_name_ + "] (first on line " +
           std::to_string(first->second) + "); ignored");
    }
    return is_new;
  }

  void window_entry(std::string_view written_key, const std::string& key, std::string_view value) {
    if (const std::optional<int> number = numbered(key, kGaugeKey)) {
      const auto same = gauges_.find(*number);
      if (same != gauges_.end()) {
        return warn(std::string(written_key) + " has the number of " + same->second.key +
                    " (line " + std::to_string(same->second.line) + "); ignored");
      }
      // A line that comes back invalid is stored as well and keeps its number taken. The line
      // parser adds its warnings straight to the shared list.
      gauges_.emplace(*number,
                      parse_gauge_line(written_key, *number, value, line_, config_.warnings));
    } else if (key == "size_mm") {
      size_pair(key, value, window_.width, window_.height);
    } else if (key == "pixel_size") {
      // Both file= and numbered keys such as file_1024= are collected, in file order, each with
      // its key.
      size_pair(key, value, window_.pixel_width, window_.pixel_height);
    } else if (key == "file" || numbered(key, kScreenFileKey)) {
      if (value.empty()) return warn(key + " names no file");
      window_.files.push_back({key, std::string(value), line_});
    } else if (key == "background_color") {
      window_.background_colour = colour(key, value);
    } else if (key == "visible") {
      const std::optional<int> flag = parse_int(value);
      if (!flag) return warn("visible " + in_quotes(value) + " is not 0 or 1");
      window_.visible = *flag != 0;
    } else if (key == "window_size" || key == "window_pos") {
      fractions(key, value, key == "window_size" ? window_.window_size : window_.window_pos);
    } else if (key == "texture") {
      window_.texture = std::string(value);
    } else if (!is_known_window_key(key)) {
      unknown_key(written_key, key);
    }
  }

  // The suggestion appears only in the message: after guage00= the warning names gauge00, but no
  // gauge is added.
  void unknown_key(std::string_view written_key, const std::string& key) {
    const std::optional<std::string> like = resembling_window_key(key);
    warn("unknown key " + printable(written_key) +
         (like ? " (did you mean " + *like + "?)" : std::string("; ignored")));
  }

  void title_entry(const std::string& key, std::string_view value) {
    // Titles are held back, since [Window Titles] may stand before the windows it names. Other
    // keys of that section are dropped.
    if (numbered(key, kWindowSection) || numbered(key, kCockpitSection)) {
      titles_.push_back({key, std::string(value), line_});
    }
  }

  void colour_entry(const std::string& key, std::string_view value) {
    PanelColours& c = config_.colours;
    // Any key but day and night selects luminous here, so the check below is what keeps an
    // unrelated key from overwriting it.
    std::optional<PanelColour>& target = key == "day"     ? c.day
                                         : key == "night" ? c.night
                                                          : c.luminous;
    if (is_colour_key(key)) target = colour(key, value);
  }

  // "w,h" or one of them; a part that is no positive number is left out with a warning.
  void size_pair(const std::string& key, std::string_view value, std::optional<int>& width,
                 std::optional<int>& height) {
    // The place of a part decides its target: "300" sets only the width, ",300" only the height.
    // "0,abc" gives three warnings, one for each part and one because no size is left.
    const std::vector<std::string_view> parts = split(value);
    if (parts.size() > 2) {
      warn(key + " has " + std::to_string(parts.size()) + " values; the first two are read");
    }
    std::optional<int>* targets[] = {&width, &height};
    for (size_t i = 0; i < std::min<size_t>(parts.size(), 2); ++i) {
      if (parts[i].empty()) continue;
      const std::optional<int> n = parse_int(parts[i]);
      if (!n || *n <= 0) {
        warn(key + " " + in_quotes(parts[i]) + " is not a positive whole number; left out");
        continue;
      }
      *targets[i] = n;
    }
    if (!width && !height) warn(key + " " + in_quotes(value) + " gives no size");
  }

  // All three levels or none: "255,128,0" is a colour, while "255,256,0" fails at its second part
  // and gives nullopt.
  std::optional<PanelColour> colour(const std::string& key, std::string_view value) {
    const std::vector<std::string_view> parts = split(value);
    int levels[3] = {};
    bool good = parts.size() == 3;
    // Testing good first keeps parts[i] in range when there are fewer than three parts.
    for (size_t i = 0; good && i < 3; ++i) {
      const std::optional<int> n = parse_int(parts[i]);
      good = n && *n >= 0 && *n <= kMaxColourLevel;
      if (good) levels[i] = *n;
    }
    if (!good) {
      warn(key + " " + in_quotes(value) + " is not red,green,blue from 0 to 255; left out");
      return std::nullopt;
    }
    return PanelColour{uint8_t(levels[0]), uint8_t(levels[1]), uint8_t(levels[2])};
  }

  // out is assigned only once the whole value has proved good, so "0.5,abc" leaves it as it was.
  void fractions(const std::string& key, std::string_view value, std::vector<double>& out) {
    const std::vector<std::string_view> parts = split(value);
    std::vector<double> numbers;
    for (const std::string_view part : parts) {
      const std::optional<double> n = parse_number(part);
      if (!n) return warn(key + " " + in_quotes(value) + " is not one or two numbers; left out");
      numbers.push_back(*n);
    }
    if (numbers.size() > 2) {
      return warn(key + " " + in_quotes(value) + " has more than two numbers; left out");
    }
    out = numbers;
  }

  // Called at each header and at the end of the text; it does nothing unless a window is open. The
  // map yields gauges by number, so gauge10 written before gauge02 still comes after it.
  void finish_window() {
    if (kind_ != SectionKind::kWindow) return;
    for (auto& [number, g] : gauges_) window_.gauges.push_back(std::move(g));
    config_.windows.push_back(std::move(window_));
    // Marks the window as filed, so a second call cannot add it again.
    kind_ = SectionKind::kOther;
  }

  // Each title finds its window by name in one look-up, so many titles cost no more than
  // reading them.
  void attach_titles() {
    // The pointers stay valid because no window is added after this point. Names must agree as
    // text: a title for window0 does not reach [Window00].
    std::map<std::string, PanelWindow*> by_name;
    for (PanelWindow& window : config_.windows) by_name.emplace(lower(window.section), &window);
    for (const Title& title : titles_) {
      const auto window = by_name.find(title.key);
      if (window == by_name.end()) {
        warn(title.line,
             "title " + in_quotes(title.text) + " for " + title.key + ", which has no section");
      } else {
        window->second->title = title.text;
      }
    }
  }

  struct Title {
    std::string key;  // "window03", lower case
    std::string text;
    // Kept because a title is judged only after the last line, when line_ no longer points at it.
    int line;
  };

  PanelConfig config_;
  // Counted up before each line is read, so the first line is 1.
  int line_ = 0;
  SectionKind kind_ = SectionKind::kNone;
  std::string section_name_;                 // as written
  std::map<std::string, int> sections_;      // every section so far, lower case, to its line
  std::map<std::string, int> section_keys_;  // the keys of this section so far
  // The window being read; it has meaning only while kind_ is kWindow.
  PanelWindow window_;
  // That window's gauge lines by number, which both orders them and shows a number used twice.
  std::map<int, GaugeLine> gauges_;
  std::vector<Title> titles_;
};

}  // namespace

// file_name only labels the result and its messages; nothing is opened here.
PanelConfig parse_panel_config(std::string_view text, const std::string& file_name) {
  return Parser(file_name).parse(text);
}

PanelConfig read_panel_config(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) throw std::runtime_error(path + ": no such file");
  // Tested before opening, since a folder can open as a stream on some systems and fail only when
  // read.
  if (!fs::is_regular_file(status)) {
    throw std::runtime_error(path + ": not a file, so not a panel.cfg");
  }
  const uintmax_t size = fs::file_size(path, error);
  // A size that cannot be had does not refuse the file; opening it below decides.
  if (!error && size > kMaxFileBytes) {
    throw std::runtime_error(path + ": " + std::to_string(size) +
                             " bytes, far more than a panel.cfg holds");
  }
  // Binary mode passes the bytes on unchanged; the carriage returns of Windows line ends are
  // trimmed from each line later.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the panel configuration");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_panel_config(text.str(), path);
}

// The pointer leads into config, so it lasts no longer than config and its window list; null when
// no section has that name in any case.
const PanelWindow* find_panel_window(const PanelConfig& config, std::string_view section) {
  for (const PanelWindow& window : config.windows) {
    if (same_name(window.section, section)) return &window;
  }
  return nullptr;
}

// For callers that cannot go on without the window: a missing section throws, with the existing
// ones listed. The reference is into config, which must outlive it.
const PanelWindow& panel_window(const PanelConfig& config, const std::string& section) {
  if (const PanelWindow* window = find_panel_window(config, section)) return *window;
  std::vector<std::string> sections;
  for (const PanelWindow& window : config.windows) sections.push_back(window.section);
  throw_no_section(config.file, section, sections);
}

// Always throws, for example "panel.cfg: no [Window05] section (there are: Window00, VCockpit01)".
void throw_no_section(const std::string& file, const std::string& section,
                      const std::vector<std::string>& sections) {
  std::string there;
  for (const std::string& name : sections) there += (there.empty() ? "" : ", ") + name;
  throw std::runtime_error(file + ": no [" + section +
                           "] section (there are: " + (there.empty() ? "none" : there) + ")");
}

// The same file:line: message form that a refused file's exception has, as in "panel.cfg:12: ...".
std::string located(const PanelConfig& config, const PanelWarning& warning) {
  return config.file + ":" + std::to_string(warning.line) + ": " + warning.message;
}

}  // namespace layout
