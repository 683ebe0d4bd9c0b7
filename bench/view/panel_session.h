// The panel the viewer shows, without the window: the loaded module with its simulated
// simulator, the panel's layout and pictures, the host cycle, the aircraft controls and,
// when one is given, the scenario that drives them. One frame of the session is one frame
// of the host: the scenario's values and clicks of that frame, then every gauge's cycle.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "aircraft_controls.h"
#include "bench/flightgear/fg_live.h"
#include "bench/frame/panel_cycle.h"
#include "bench/host/host_session.h"
#include "bench/layout/panel_layout.h"
#include "bench/render/gauge_renderer.h"
#include "bench/render/panel_light.h"
#include "bench/render/picture_source.h"
#include "bench/run/window_choice.h"
#include "bench/scenario/scenario.h"
#include "bench/scenario/scenario_player.h"
#include "view_options.h"

namespace view {

// FS2000 runs its 2-D panel, and so every gauge's cycle, 18 times a second.
constexpr double kPanelFrameRate = 18.0;

class PanelSession {
 public:
  // Throws std::runtime_error naming the file (and line) at fault. Warnings (gauge lines of
  // other modules, clicks that reach no handler) go to `messages`.
  PanelSession(const ViewOptions& options, std::ostream& messages);
  ~PanelSession();
  PanelSession(const PanelSession&) = delete;
  PanelSession& operator=(const PanelSession&) = delete;

  // The scenario's frame and its clicks, then one host frame of every gauge.
  void run_frame();
  uint64_t frames_run() const { return frames_run_; }
  // The scenario's own rate, else the simulator's.
  double frame_rate() const { return scenario_ ? scenario_->frame_rate : kPanelFrameRate; }

  const layout::PanelLayout& layout() const { return layout_; }
  Size panel_size() const { return {layout_.width, layout_.height}; }
  render::GaugeRenderer& renderer() { return *renderer_; }
  const std::vector<frame::GaugeFrame>& frames() const { return cycle_->last_frame(); }
  render::PanelLight light() const { return light_; }
  AircraftControls& controls() { return controls_; }
  // The host that calls into the module, for the viewer's clicks.
  host::HostSession& host() { return session_; }
  const std::string& panel_file() const { return panel_.file; }

  // "demo 6.8 s of 36 s", "demo: ended"; FlightGear's link; empty without either.
  std::string scenario_status() const;
  // FlightGear drives the panel and its packets have stopped: the last values are held.
  bool flightgear_lost() const { return flightgear_ && flightgear_->lost(); }

 private:
  void perform_scenario_click(const scenario::Event& click);
  void run_flightgear_frame();

  std::ostream& messages_;
  std::optional<scenario::Scenario> scenario_;
  run::PanelChoice panel_;
  host::HostSession session_;
  std::unique_ptr<render::PictureSource> pictures_;
  std::unique_ptr<render::GaugeRenderer> renderer_;
  layout::PanelLayout layout_;
  render::PanelLight light_ = render::PanelLight::kDay;
  AircraftControls controls_;
  std::unique_ptr<scenario::ScenarioPlayer> player_;
  // The scenario's last word on the light.
  render::PanelLight scenario_light_ = render::PanelLight::kDay;
  std::unique_ptr<flightgear::FgLive> flightgear_;
  std::optional<render::PanelLight> flightgear_light_;  // FlightGear's last word on the light
  std::unique_ptr<frame::PanelCycle> cycle_;
  int scenario_frame_ = 0;
  uint64_t frames_run_ = 0;
};

}  // namespace view
