/*
 * Writes a finished survey in two forms, JSON for programs and an aligned text table for people,
 * without changing it. Both go through the windows, the gauges of each window and then the
 * warnings. A missing number is null in JSON and "-" in the table. Text from the panel file passes
 * through as_utf8 on its way into JSON, whose serialiser by default throws on invalid UTF-8, while
 * the table prints it as it stands.
 */
#include "panel_report.h"

#include <cstdio>
#include <string>

#include "bench/layout/config_text.h"

namespace layout {

namespace {

using config_text::as_utf8;
using json = nlohmann::ordered_json;

// Both branches are wrapped in json because the conditional operator needs one common type.
json or_null(const std::optional<int>& value) { return value ? json(*value) : json(nullptr); }
json or_null(const std::optional<std::string>& text) {
  return text ? json(as_utf8(*text)) : json(nullptr);
}

// The braces become an object since each element is a pair starting with a string, and
// ordered_json keeps the keys in this order. x and y of an invalid line are null, so that a
// position of 0 is not taken for a real one.
json gauge_json(const SurveyedGauge& g) {
  const bool positioned = !g.line.invalid;
  return {{"key", as_utf8(g.line.key)},
          {"line", g.line.line},
          {"module", as_utf8(g.line.module)},
          {"gauge", as_utf8(g.line.gauge)},
          {"x", positioned ? json(g.line.x) : json(nullptr)},
          {"y", positioned ? json(g.line.y) : json(nullptr)},
          {"w", or_null(g.width)},
          {"h", or_null(g.height)},
          {"status", status_name(g.status)}};
}

json window_json(const SurveyedWindow& w) {
  json gauges = json::array();
  for (const SurveyedGauge& g : w.gauges) gauges.push_back(gauge_json(g));
  // Stays null when the window has no background; found is false when a file is named but has no
  // path.
  json background = nullptr;
  if (w.background) {
    background = {{"file", as_utf8(w.background->file)}, {"found", w.background->path.has_value()}};
  }
  return {{"section", as_utf8(w.window.section)},
          {"title", or_null(w.window.title)},
          {"size", w.width ? json::array({*w.width, *w.height}) : json(nullptr)},
          {"background", background},
          {"visible", w.window.visible.value_or(true)},
          {"gauges", gauges}};
}

// Adds an s except for one: "0 windows", "1 window", "2 windows".
std::string counted(size_t count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string number_or_dash(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "-";
}

// Builds a line such as [Window00] "Main", 640 x 480, background main.bmp (not found), hidden. A
// window without a visible key counts as shown.
std::string window_heading(const SurveyedWindow& w) {
  std::string text = "[" + w.window.section + "]";
  if (w.window.title) text += " \"" + *w.window.title + "\"";
  text +=
      w.width ? ", " + std::to_string(*w.width) + " x " + std::to_string(*w.height) : ", no size";
  // A background picture takes precedence; the colour is mentioned just when there is none.
  if (w.background) {
    text += ", background " + w.background->file + (w.background->path ? "" : " (not found)");
  } else if (w.window.background_colour) {
    // to_string promotes the uint8_t levels to int, so they come out as numbers; streamed directly
    // they would print as characters.
    const PanelColour c = *w.window.background_colour;
    text +=
        ", colour " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
  if (!w.window.visible.value_or(true)) text += ", hidden";
  return text;
}

}  // namespace

nlohmann::ordered_json panel_json(const PanelSurvey& survey) {
  json windows = json::array();
  for (const SurveyedWindow& w : survey.windows) windows.push_back(window_json(w));
  json warnings = json::array();
  for (const PanelWarning& warning : survey.warnings) {
    warnings.push_back({{"line", warning.line}, {"message", as_utf8(warning.message)}});
  }
  return {{"windows", windows}, {"warnings", warnings}};
}

void print_panel_table(const PanelSurvey& survey, std::ostream& out) {
  out << survey.file << ": " << counted(survey.windows.size(), "window") << ", "
      << counted(survey.warnings.size(), "warning") << "\ngauges folders:";
  for (const auto& folder : survey.gauge_folders) out << " " << folder.string();
  out << "\nmodule: " << (survey.module_file.empty() ? "none found" : survey.module_file)
      << (survey.module_named ? " (named with --module)" : "") << "\n";
  for (const SurveyedWindow& w : survey.windows) {
    out << "\n" << window_heading(w) << "\n";
    // A window without gauges gets its heading but no column titles.
    if (w.gauges.empty()) continue;
    char row[160];
    // The column widths here must match those of the row format below, or the titles drift away
    // from their columns.
    std::snprintf(row, sizeof row, "  %-9s %5s  %-13s %6s %6s %6s %6s  %s\n", "key", "line",
                  "status", "x", "y", "w", "h", "module!gauge");
    out << row;
    for (const SurveyedGauge& g : w.gauges) {
      const bool positioned = !g.line.invalid;
      const std::string name = g.line.module + (g.line.gauge.empty() ? "" : "!" + g.line.gauge);
      // The strings behind the c_str() calls are temporaries that live until this statement ends,
      // long enough for snprintf. An overlong key is cut at the size of row, not written past it.
      std::snprintf(row, sizeof row, "  %-9s %5d  %-13s %6s %6s %6s %6s  ", g.line.key.c_str(),
                    g.line.line, status_name(g.status),
                    positioned ? std::to_string(g.line.x).c_str() : "-",
                    positioned ? std::to_string(g.line.y).c_str() : "-",
                    number_or_dash(g.width).c_str(), number_or_dash(g.height).c_str());
      // The name is streamed after the row because its length has no limit, so it is not cut to
      // the buffer.
      out << row << name << "\n";
    }
  }
  if (survey.warnings.empty()) return;
  out << "\nwarnings:\n";
  for (const PanelWarning& warning : survey.warnings) {
    // The same file:line: message form that located() gives for a PanelConfig, indented by two
    // spaces.
    out << "  " << survey.file << ":" << warning.line << ": " << warning.message << "\n";
  }
}

}  // namespace layout
