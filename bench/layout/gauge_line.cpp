/*
 * Reads one gauge line into a GaugeLine, field by field, with a reader object made for that line
 * alone. The name comes first, then the position, then the optional size and parameters. A bad
 * name or position sets `invalid` and ends the reading early, while a bad size only adds a
 * warning. Either way the caller gets the line back with what was read up to then, and the
 * warnings go into the caller's list.
 */
#include "gauge_line.h"

#include <optional>

#include "config_text.h"

namespace layout {

namespace {

using config_text::in_quotes;
using config_text::parse_int;

constexpr size_t kNameField = 0;
constexpr size_t kXField = 1;
constexpr size_t kYField = 2;
constexpr size_t kWidthField = 3;
constexpr size_t kHeightField = 4;
constexpr size_t kParameterField = 5;  // and every field after it

// Where field `index` of the comma list begins (it has at least index + 1 fields).
size_t field_start(std::string_view value, size_t index) {
  // Each step moves past one comma: in "a,b,c", index 2 goes 0, 2, 4. With too few commas, npos +
  // 1 would wrap to 0, hence the required field count.
  size_t at = 0;
  for (size_t i = 0; i < index; ++i) at = value.find(',', at) + 1;
  return at;
}

class GaugeLineReader {
 public:
  GaugeLineReader(std::string_view key, int number, int line, std::vector<PanelWarning>& warnings)
      : warnings_(warnings) {
    // Set before any reading, so a line returned as invalid still tells its key, number and line.
    g_.key = std::string(key);
    g_.number = number;
    g_.line = line;
  }

  GaugeLine read(std::string_view value) {
    const std::vector<std::string_view> fields = config_text::split(value);
    if (!name(fields[kNameField])) return g_;
    // Fields count from 0, so a size of 2 or less means that y is missing.
    if (fields.size() <= kYField) {
      return invalid("no position: expected module!gauge, x, y[, width[, height]]");
    }
    const std::optional<int> x = coordinate("x", fields[kXField]);
    const std::optional<int> y = coordinate("y", fields[kYField]);
    // Tested only after both were read, so a line with two bad coordinates gets a warning for
    // each; `invalid` then holds the one for y.
    if (!x || !y) return g_;
    g_.x = *x;
    g_.y = *y;
    if (fields.size() > kWidthField) g_.width = extent("width", fields[kWidthField]);
    if (fields.size() > kHeightField) g_.height = extent("height", fields[kHeightField]);
    if (fields.size() > kParameterField) {
      // Taken from the raw value instead of the split fields, so commas inside the parameters
      // survive: "m!g, 0, 0, 50, 50, a, b" gives "a, b".
      const std::string_view rest = value.substr(field_start(value, kParameterField));
      g_.parameters = std::string(config_text::trim(rest));
    }
    return g_;
  }

 private:
  void warn(const std::string& message) {
    // The key is put in front here, so callers pass only the reason; escaping control bytes keeps
    // the warning on one line.
    warnings_.push_back({g_.line, config_text::printable(g_.key + ": " + message)});
  }

  GaugeLine invalid(const std::string& why) {
    g_.invalid = why;
    warn(why);
    return g_;
  }

  // "module!gauge", "sub\module!Gauge Name", or a bare module name.
  bool name(std::string_view text) {
    if (text.empty()) {
      invalid("no gauge name: expected module!gauge, x, y");
      return false;
    }
    const size_t bang = text.find('!');
    // Without a '!', `bang` is npos and the whole text becomes the module, with `gauge` left as it
    // was.
    g_.module = std::string(config_text::trim(text.substr(0, bang)));
    if (bang != std::string_view::npos) {
      g_.gauge = std::string(config_text::trim(text.substr(bang + 1)));
    }
    if (g_.module.empty()) {
      invalid("no module before \"!\" in " + in_quotes(text));
      return false;
    }
    return true;
  }

  // An empty field reads as 0, as the simulator reads it; a word makes the line unplaceable.
  std::optional<int> coordinate(const char* axis, std::string_view text) {
    if (text.empty()) {
      warn(std::string("empty ") + axis + ", taken as 0");
      return 0;
    }
    // Negative positions pass; "12.5" does not, since parse_int must consume the whole field.
    const std::optional<int> value = parse_int(text);
    if (!value) invalid(std::string(axis) + " " + in_quotes(text) + " is not a whole number");
    return value;
  }

  // Width or height: empty means the gauge's own; anything but a positive number is left out.
  std::optional<int> extent(const char* what, std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<int> value = parse_int(text);
    // Zero is refused along with negative numbers and words; unlike a bad coordinate, this leaves
    // the line valid.
    if (!value || *value <= 0) {
      warn(std::string(what) + " " + in_quotes(text) +
           " is not a positive whole number; the gauge's own is used");
      return std::nullopt;
    }
    return value;
  }

  GaugeLine g_;
  // Refers to the caller's list, which must outlive the reader.
  std::vector<PanelWarning>& warnings_;
};

}  // namespace

GaugeLine parse_gauge_line(std::string_view key, int number, std::string_view value, int line,
                           std::vector<PanelWarning>& warnings) {
  return GaugeLineReader(key, number, line, warnings).read(value);
}

}  // namespace layout
