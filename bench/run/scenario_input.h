// A scenario driving a panel run: its initial state before the gauges open (its light night
// when the run starts at night), its tracks and events frame by frame, its clicks through the
// run's click path, its word on the light. After
// its last frame the simulator keeps the values it reached.
#pragma once

#include <memory>

#include "bench/scenario/scenario.h"
#include "bench/scenario/scenario_player.h"
#include "panel_run.h"

namespace run {

class ScenarioInput : public PanelInput {
 public:
  // The scenario outlives the input.
  explicit ScenarioInput(const scenario::Scenario& scenario);

  void start(PanelRun& run) override;
  void before_frame(PanelRun& run) override;
  std::optional<host::PanelLight> light() const override;
  double frame_rate() const override { return scenario_.frame_rate; }
  // "demo 6.8 s of 36 s", "demo: ended".
  std::string status() const override;
  // Played to its last frame.
  bool ended() const { return frame_ >= scenario_.frame_count(); }

 private:
  const scenario::Scenario& scenario_;
  std::unique_ptr<scenario::ScenarioPlayer> player_;
  int frame_ = 0;  // the scenario's next frame
};

}  // namespace run
