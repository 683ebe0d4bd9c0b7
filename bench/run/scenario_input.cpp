/*
 * Plays a scenario into a panel run, one step of the player per frame. The run calls start first,
 * since it makes the player that each later frame uses.
 */
#include "scenario_input.h"

#include <algorithm>
#include <cstdio>

using scenario::Event;

namespace run {

ScenarioInput::ScenarioInput(const scenario::Scenario& scenario) : scenario_(scenario) {}

void ScenarioInput::start(PanelRun& run) {
  player_ = std::make_unique<scenario::ScenarioPlayer>(scenario_, run.sim());
  player_->start();
  if (run.starts_at_night()) player_->start_at_night();
}

void ScenarioInput::before_frame(PanelRun& run) {
  // The count moves on here, so for the rest of the frame it already names the next one.
  for (const Event* event : player_->advance_to(frame_++)) {
    run.click(ScriptedClick{scenario_.file + ":" + std::to_string(event->line), event->click.gauge,
                            event->click.x, event->click.y});
  }
}

std::optional<host::PanelLight> ScenarioInput::light() const {
  // Before start there is no player, hence no word on the light.
  if (!player_) return std::nullopt;
  return player_->light();
}

std::string ScenarioInput::status() const {
  if (frame_ >= scenario_.frame_count()) return scenario_.name + ": ended";
  char text[96];
  // Shows the frame last played, one behind the count; the maximum covers a status asked before
  // frame 0.
  std::snprintf(text, sizeof text, "%s %.1f s of %.0f s", scenario_.name.c_str(),
                scenario_.frame_time(std::max(0, frame_ - 1)), scenario_.duration);
  return text;
}

}  // namespace run
