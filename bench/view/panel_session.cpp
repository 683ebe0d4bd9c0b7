#include "panel_session.h"

#include "bench/scenario/scenario_reader.h"

namespace view {

namespace {

std::optional<scenario::Scenario> load_scenario(const ViewOptions& options) {
  if (!options.scenario) return std::nullopt;
  return scenario::read_scenario(*options.scenario);
}

}  // namespace

PanelSession::PanelSession(const ViewOptions& options, std::ostream& messages)
    : scenario_(load_scenario(options)),
      // Each sound is played as it comes; a session of hours keeps only the newest.
      run_(std::make_unique<run::PanelRun>(options, scenario_ ? &*scenario_ : nullptr, messages,
                                           run::SoundKeeping::kNewest)),
      renderer_(std::make_unique<render::GaugeRenderer>(run_->pictures())),
      controls_(std::make_unique<AircraftControls>(run_->sim(), run_->night_switch())) {
  run::PanelInput* input = nullptr;
  if (scenario_) {
    input = (player_ = std::make_unique<run::ScenarioInput>(*scenario_)).get();
  } else if (options.flightgear.listen) {
    input = (flightgear_ = std::make_unique<flightgear::FgLive>(options.flightgear)).get();
  } else if (options.replay) {
    input = (replay_ = std::make_unique<flightgear::FgReplay>(*options.replay, messages)).get();
  } else {
    controls_->set_initial_state();
  }
  run_->open(input);
}

// The inputs, the controls and the renderer go before the run, which closes the gauges while
// the module is still loaded; the run calls no input once it is closing.
PanelSession::~PanelSession() = default;

}  // namespace view
