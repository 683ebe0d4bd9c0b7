// The panel the viewer shows, without the window: a panel run with what drives it, the
// scenario when one is given, else FlightGear live or a FlightGear recording when one is
// asked for, else the aircraft controls alone. One frame of the session is one frame of the
// run.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "aircraft_controls.h"
#include "bench/flightgear/fg_live.h"
#include "bench/flightgear/fg_replay.h"
#include "bench/render/gauge_renderer.h"
#include "bench/run/panel_run.h"
#include "bench/run/scenario_input.h"
#include "bench/scenario/scenario.h"
#include "view_geometry.h"
#include "view_options.h"

namespace view {

class PanelSession {
 public:
  // Throws std::runtime_error naming the file (and line) at fault. Warnings (gauge lines of
  // other modules, clicks that reach no handler) go to `messages`.
  PanelSession(const ViewOptions& options, std::ostream& messages);
  ~PanelSession();
  PanelSession(const PanelSession&) = delete;
  PanelSession& operator=(const PanelSession&) = delete;

  // The input's frame and its clicks, then one host frame of every gauge.
  void run_frame() { run_->run_frame(); }
  uint64_t frames_run() const { return run_->frames_run(); }
  // The scenario's own rate, else the simulator's.
  double frame_rate() const { return run_->frame_rate(); }

  run::PanelRun& run() { return *run_; }
  const layout::PanelLayout& layout() const { return run_->layout(); }
  Size panel_size() const { return {layout().width, layout().height}; }
  render::GaugeRenderer& renderer() { return *renderer_; }
  const std::vector<cycle::GaugeFrame>& frames() const { return run_->last_frame(); }
  host::PanelLight light() const { return run_->light(); }
  AircraftControls& controls() { return *controls_; }
  const std::string& panel_file() const { return run_->panel().file; }

  // A scenario or a recording played to its last frame.
  bool input_ended() const {
    return (player_ && player_->ended()) || (replay_ && replay_->ended());
  }
  // "demo 6.8 s of 36 s", "approach: ended"; FlightGear's link; empty without an input.
  std::string input_status() const { return run_->status(); }
  // FlightGear drives the panel and its packets have stopped: the last values are held.
  bool flightgear_lost() const { return flightgear_ && flightgear_->lost(); }

 private:
  std::optional<scenario::Scenario> scenario_;
  std::unique_ptr<run::PanelRun> run_;
  std::unique_ptr<render::GaugeRenderer> renderer_;
  std::unique_ptr<AircraftControls> controls_;
  std::unique_ptr<run::ScenarioInput> player_;
  std::unique_ptr<flightgear::FgLive> flightgear_;
  std::unique_ptr<flightgear::FgReplay> replay_;
};

}  // namespace view
