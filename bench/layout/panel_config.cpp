#include "panel_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view trim(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view strip_comment(std::string_view line) {
  const size_t slashes = line.find("//");
  const size_t semicolon = line.find(';');
  return line.substr(0, std::min(slashes, semicolon));
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(trim(text.substr(start, at - start)));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "gauge07" -> 7; nullopt for keys that are not gauge lines.
std::optional<int> gauge_number(const std::string& key) {
  if (key.rfind("gauge", 0) != 0 || key.size() == 5) return std::nullopt;
  const std::string_view digits = std::string_view(key).substr(5);
  if (!all_digits(digits)) return std::nullopt;
  return parse_int(digits);
}

class Parser {
 public:
  explicit Parser(const std::string& file) : file_(file) {}

  PanelConfig parse(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string raw;
    while (std::getline(lines, raw)) {
      ++line_;
      const std::string_view content = trim(strip_comment(raw));
      if (content.empty()) continue;
      if (content.front() == '[') {
        section(content);
      } else {
        entry(content);
      }
    }
    finish_window();
    return std::move(config_);
  }

 private:
  [[noreturn]] void fail(const std::string& problem, int line) const {
    throw std::runtime_error(file_ + ":" + std::to_string(line) + ": " + problem);
  }
  [[noreturn]] void fail(const std::string& problem) const { fail(problem, line_); }

  void section(std::string_view content) {
    if (content.back() != ']') fail("section header without closing ']'");
    finish_window();
    const std::string name(trim(content.substr(1, content.size() - 2)));
    const std::string key = lower(name);
    in_window_ = key.rfind("window", 0) == 0 && key.size() > 6 &&
                 all_digits(std::string_view(key).substr(6));
    if (in_window_) {
      if (!window_keys_.insert(key).second) fail("section [" + name + "] appears twice");
      window_ = PanelWindow{};
      window_.section = name;
      window_.line = line_;
      numbered_.clear();
      has_size_ = false;
    }
  }

  void entry(std::string_view content) {
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos) fail("expected key=value");
    const std::string key = lower(trim(content.substr(0, equals)));
    const std::string_view value = trim(content.substr(equals + 1));
    if (key.empty()) fail("line has no key before '='");
    if (!in_window_) return;  // other sections are the simulator's business
    if (key == "size_mm") {
      size(value);
    } else if (const std::optional<int> number = gauge_number(key)) {
      gauge(*number, key, value);
    }
  }

  void size(std::string_view value) {
    const auto parts = split(value, ',');
    const auto w = parts.size() == 2 ? parse_int(parts[0]) : std::nullopt;
    const auto h = parts.size() == 2 ? parse_int(parts[1]) : std::nullopt;
    if (!w || !h || *w <= 0 || *h <= 0) fail("size_mm must be two positive whole numbers: width,height");
    if (has_size_) fail("size_mm given twice in [" + window_.section + "]");
    window_.width = *w;
    window_.height = *h;
    has_size_ = true;
  }

  void gauge(int number, const std::string& key, std::string_view value) {
    const std::string form = key + ": expected module!gauge, x, y[, width[, height]]";
    const auto parts = split(value, ',');
    if (parts.size() < 3 || parts.size() > 5) fail(form);
    const size_t bang = parts[0].find('!');
    if (bang == std::string_view::npos || bang == 0 || bang + 1 == parts[0].size()) fail(form);
    GaugeLine g;
    g.module = std::string(trim(parts[0].substr(0, bang)));
    g.gauge = std::string(trim(parts[0].substr(bang + 1)));
    g.line = line_;
    const auto x = parse_int(parts[1]);
    const auto y = parse_int(parts[2]);
    if (!x || !y) fail(key + ": x and y must be whole numbers");
    g.x = *x;
    g.y = *y;
    if (parts.size() >= 4) {
      g.width = parse_int(parts[3]);
      if (!g.width || *g.width <= 0) fail(key + ": width must be a positive whole number");
    }
    if (parts.size() == 5) {
      g.height = parse_int(parts[4]);
      if (!g.height || *g.height <= 0) fail(key + ": height must be a positive whole number");
    }
    if (!numbered_.emplace(number, g).second) {
      fail(key + " given twice (first on line " + std::to_string(numbered_.at(number).line) + ")");
    }
  }

  void finish_window() {
    if (!in_window_) return;
    if (!has_size_) fail("[" + window_.section + "] has no size_mm=width,height", window_.line);
    for (auto& [number, g] : numbered_) window_.gauges.push_back(std::move(g));
    config_.windows.push_back(std::move(window_));
    in_window_ = false;
  }

  std::string file_;
  int line_ = 0;
  PanelConfig config_;
  bool in_window_ = false;
  PanelWindow window_;
  bool has_size_ = false;
  std::map<int, GaugeLine> numbered_;
  std::set<std::string> window_keys_;  // the window sections so far, in lower case
};

}  // namespace

PanelConfig parse_panel_config(std::string_view text, const std::string& file_name) {
  PanelConfig config = Parser(file_name).parse(text);
  config.file = file_name;
  return config;
}

PanelConfig read_panel_config(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the panel configuration");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_panel_config(text.str(), path);
}

const PanelWindow& panel_window(const PanelConfig& config, const std::string& section) {
  for (const PanelWindow& window : config.windows) {
    if (lower(window.section) == lower(section)) return window;
  }
  throw std::runtime_error(config.file + ": no [" + section + "] section");
}
