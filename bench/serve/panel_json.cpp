/*
 * Reads a live session and turns it into three self-contained JSON texts. The set-up and state
 * texts carry a "type" and are matched by position: entry i of the state's "values" belongs to row
 * i of the set-up's "controls", as both loops walk the same control indices. The status text has
 * no "type" and names its inputs instead. Small shared helpers give the link and the edit error
 * the same form in the state and the status. Nothing is kept between calls.
 */
#include "panel_json.h"

#include <nlohmann/json.hpp>

#include "bench/flightgear/inputs_csv.h"
#include "bench/host/sim_state.h"
#include "hover_map.h"

using nlohmann::json;

namespace serve {

namespace {

json controls_table(live::AircraftControls& controls) {
  json rows = json::array();
  for (size_t i = 0; i < controls.size(); ++i) {
    const live::ControlDefinition& d = controls.definition(i);
    // A zero key becomes "" here; a one-character string built from it would hold a NUL.
    rows.push_back({{"label", d.label},
                    {"slider", controls.is_slider(i)},
                    {"min", d.min},
                    {"max", d.max},
                    {"step", d.step},
                    {"angle", d.angle},
                    {"key", d.key ? std::string(1, d.key) : ""},
                    {"meaning", controls.meaning(i)}});
  }
  return rows;
}

// Why the last edit of the panel's files was not taken; null once one is.
json edit_error(const live::LiveSession& panel) {
  // A default-made json is null, which a reader can tell from an empty string.
  return panel.edit_error().empty() ? json() : json(panel.edit_error());
}

// FlightGear's link: "live", "lost"; null without FlightGear.
json link(const live::LiveSession& panel) {
  if (panel.source() != live::Source::kFlightGear) return json();
  return panel.flightgear_lost() ? "lost" : "live";
}

}  // namespace

std::string setup_json(live::LiveSession& panel) {
  const layout::PanelLayout& layout = panel.layout();
  return json{{"type", "setup"},
              {"width", layout.width},
              {"height", layout.height},
              {"frame_rate", panel.frame_rate()},
              {"window", panel.window()},
              {"windows", panel.windows()},
              {"controls", controls_table(panel.controls())},
              {"hover", hover_map(layout)}}
      .dump();
}

std::string state_json(live::LiveSession& panel, const RunFigures& figures) {
  live::AircraftControls& controls = panel.controls();
  json values = json::array();
  for (size_t i = 0; i < controls.size(); ++i) {
    const std::optional<double> value = controls.value(i);
    // The test is for presence, not for the number: a value of 0 goes out as 0.0, and null stands
    // for no value. Each entry is a two-element array.
    values.push_back({value ? json(*value) : json(), controls.value_text(i)});
  }
  return json{{"type", "state"},
              {"frame", figures.frame},
              {"source", panel.source_name()},
              {"progress", panel.input_status()},
              {"link", link(panel)},
              {"rate", figures.rate},
              {"edit_error", edit_error(panel)},
              {"values", values}}
      .dump();
}

std::string status_json(live::LiveSession& panel, const RunFigures& figures) {
  // Starts as an object so that no columns give {} and not null.
  json inputs = json::object();
  for (const flightgear::InputColumn& column : flightgear::input_columns(panel.sim())) {
    inputs[column.name] = column.value ? json(*column.value) : json();
  }
  const std::vector<host::SentEvent>& events = panel.sim().events;
  json last;
  // With no events yet, back() must not be called, and "last" stays null.
  if (!events.empty()) last = {{"event", events.back().event}, {"value", events.back().value}};
  // "sim_time" divides the panel's own frame count, not figures.frame; the cast keeps fractions,
  // so 45 frames at a rate of 18 give 2.5.
  return json{{"frame", figures.frame},
              {"sim_time", double(panel.frames_run()) / panel.frame_rate()},
              {"source", panel.source_name()},
              {"link", link(panel)},
              {"rate", figures.rate},
              {"window", panel.window()},
              {"edit_error", edit_error(panel)},
              {"inputs", inputs},
              {"events", {{"sent", events.size()}, {"last", last}}}}
      .dump();
}

}  // namespace serve
