#include "panel_session.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "bench/flightgear/fg_mapping.h"
#include "bench/host/module_file.h"
#include "bench/run/picture_choice.h"
#include "bench/run/render_output.h"
#include "bench/scenario/scenario_reader.h"
#include "panel_pointer.h"
#include "platform/dsound/dsound_standin.h"

using frame::hit_mouse_table;
using frame::MouseHit;
using frame::PanelCycle;
using frame::perform_click;
using layout::PanelLayout;
using layout::PlacedGauge;
using render::GaugeRenderer;
using render::PanelLight;
using scenario::Event;
using scenario::Scenario;

namespace view {

namespace {

namespace fs = std::filesystem;

// The panel named on the command line, else the scenario's (relative to the scenario
// file), else the project's own.
run::PanelChoice scenario_panel(const ViewOptions& options,
                                const std::optional<Scenario>& scenario) {
  if (!scenario) return run::choose_panel(options.panel, std::nullopt, {});
  return run::choose_panel(options.panel, scenario->panel,
                           fs::path(*options.scenario).parent_path());
}

std::optional<Scenario> load_scenario(const ViewOptions& options) {
  if (!options.scenario) return std::nullopt;
  return scenario::read_scenario(*options.scenario);
}

std::vector<std::string> gauge_names(const PanelLayout& layout) {
  std::vector<std::string> names;
  for (const PlacedGauge& g : layout.gauges) names.push_back(g.name);
  return names;
}

}  // namespace

PanelSession::PanelSession(const ViewOptions& options, std::ostream& messages)
    : messages_(messages),
      scenario_(load_scenario(options)),
      panel_(scenario_panel(options, scenario_)),
      session_(host::open_module_file(options.module)),
      pictures_(run::choose_pictures(session_.module(), options.pictures)),
      renderer_(std::make_unique<GaugeRenderer>(*pictures_)),
      controls_(session_.state(), light_) {
  layout_ =
      run::place_module_gauges(panel_.file, options.window_choice, session_, *pictures_, messages_);

  if (scenario_) {
    for (const std::string& warning :
         run::check_scenario_clicks(*scenario_, layout_, panel_.scenario_own)) {
      messages_ << warning << "\n";
    }
    player_ = std::make_unique<scenario::ScenarioPlayer>(*scenario_, session_.state());
    player_->start();
    light_ = scenario_light_ = player_->light();
  } else if (options.flightgear.listen) {
    flightgear_ = std::make_unique<flightgear::FgLive>(options.flightgear);
    flightgear::publish_cockpit_at_zero(session_.state());
  } else {
    controls_.set_initial_state();
  }
  cycle_ = std::make_unique<PanelCycle>(session_, gauge_names(layout_));
  cycle_->open();
}

// The cycle goes first, closing the gauges while the module is still loaded.
PanelSession::~PanelSession() = default;

void PanelSession::run_frame() {
  dsound_standin::set_frame(frames_run_);
  if (player_) {
    for (const Event* click : player_->advance_to(scenario_frame_++))
      perform_scenario_click(*click);
    // The scenario's light changes win over the night switch; between them the switch holds.
    if (player_->light() != scenario_light_) light_ = scenario_light_ = player_->light();
  }
  if (flightgear_) run_flightgear_frame();
  else cycle_->frame();
  // A sound played between frames (a knob clicked in the window) counts to the next frame.
  dsound_standin::set_frame(++frames_run_);
}

// FlightGear's light changes win over the night switch, as a scenario's do.
void PanelSession::run_flightgear_frame() {
  flightgear_->before_frame(session_.state());
  if (const std::optional<PanelLight> light = flightgear_->light(); light != flightgear_light_) {
    flightgear_light_ = light;
    if (light) light_ = *light;
  }
  cycle_->frame();
  flightgear_->after_frame(session_.state());
}

void PanelSession::perform_scenario_click(const Event& click) {
  for (const PlacedGauge& g : layout_.gauges) {
    if (g.name != click.click.gauge) continue;
    const MouseHit hit = hit_mouse_table(g.gauge->mouse_table, click.click.x, click.click.y);
    if (!perform_click(session_, hit)) {
      messages_ << scenario_->file << ":" << click.line << ": click at (" << click.click.x << ","
                << click.click.y << ") on " << g.name << " reaches no handler\n";
    }
    return;
  }
}

std::string PanelSession::scenario_status() const {
  if (flightgear_) return flightgear_->status();
  if (!scenario_) return {};
  if (scenario_frame_ >= scenario_->frame_count()) return scenario_->name + ": ended";
  char text[96];
  std::snprintf(text, sizeof text, "%s %.1f s of %.0f s", scenario_->name.c_str(),
                scenario_->frame_time(std::max(0, scenario_frame_ - 1)), scenario_->duration);
  return text;
}

}  // namespace view
