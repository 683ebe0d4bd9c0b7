#include "live_session.h"

#include "bench/flightgear/fg_live.h"
#include "bench/flightgear/fg_replay.h"
#include "bench/run/scenario_input.h"
#include "bench/scenario/scenario_reader.h"

namespace live {

namespace {

// The one rule of which source drives a live panel; the command line lets one at most through.
Source source_of(const LiveOptions& options) {
  if (options.scenario) return Source::kScenario;
  if (options.flightgear.listen) return Source::kFlightGear;
  if (options.replay) return Source::kReplay;
  return Source::kControls;
}

std::string name_of(Source source, const LiveOptions& options) {
  switch (source) {
    case Source::kScenario: return "scenario " + *options.scenario;
    case Source::kFlightGear: return "flightgear " + *options.flightgear.listen;
    case Source::kReplay: return "replay " + *options.replay;
    case Source::kControls: break;
  }
  return "controls";
}

std::optional<scenario::Scenario> load_scenario(const LiveOptions& options) {
  if (!options.scenario) return std::nullopt;
  return scenario::read_scenario(*options.scenario);
}

}  // namespace

LiveSession::LiveSession(const LiveOptions& options, std::ostream& messages)
    : source_(source_of(options)),
      source_name_(name_of(source_, options)),
      scenario_(load_scenario(options)),
      run_(std::make_unique<run::PanelRun>(options, scenario_ ? &*scenario_ : nullptr, messages)),
      controls_(std::make_unique<AircraftControls>(run_->sim(), run_->night_switch())) {
  run::PanelInput* input = nullptr;
  switch (source_) {
    case Source::kScenario:
      input = (player_ = std::make_unique<run::ScenarioInput>(*scenario_)).get();
      break;
    case Source::kFlightGear:
      input = (flightgear_ = std::make_unique<flightgear::FgLive>(options.flightgear)).get();
      break;
    case Source::kReplay:
      input = (replay_ = std::make_unique<flightgear::FgReplay>(*options.replay, messages)).get();
      break;
    case Source::kControls: controls_->set_initial_state(); break;
  }
  run_->open(input);
}

// The inputs and the controls go before the run, which closes the gauges while the module is
// still loaded; the run calls no input once it is closing.
LiveSession::~LiveSession() = default;

bool LiveSession::input_ended() const {
  return (player_ && player_->ended()) || (replay_ && replay_->ended());
}

bool LiveSession::flightgear_lost() const { return flightgear_ && flightgear_->lost(); }

std::optional<PanelPointer> LiveSession::pointer(PanelPoint point) const {
  return pointer_on_panel(layout(), point);
}

bool LiveSession::click(PanelPoint point) {
  const std::optional<PanelPointer> on = pointer(point);
  return on && run_->click(on->hit);
}

std::string LiveSession::summary() const {
  const run::ModuleChoice& module = run_->module_choice();
  return "panel " + panel_file() + " [" + window() + "], module " + module.file + " (" +
         module.how() + "), " + source_name_;
}

}  // namespace live
