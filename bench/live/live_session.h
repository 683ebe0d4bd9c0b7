// One live panel, whatever shows it (the viewer's window, the server's pages): a panel run
// with what drives it, chosen once by one rule: the scenario when one is given, else
// FlightGear live, else a FlightGear recording, else the aircraft controls alone. It offers
// what every live front end asks of the panel: the aircraft controls, the windows the run
// surveyed, what lies under a point of the panel and the one click path there, and a line on
// what runs. One frame of the session is one frame of the run.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "aircraft_controls.h"
#include "bench/run/panel_run.h"
#include "bench/scenario/scenario.h"
#include "live_options.h"
#include "panel_pointer.h"

// The inputs stay in live_session.cpp: the front ends' files need not compile them.
namespace flightgear {
class FgLive;
class FgReplay;
}  // namespace flightgear
namespace run {
class ScenarioInput;
}  // namespace run

namespace live {

// What drives a live panel's simulator.
enum class Source { kScenario, kFlightGear, kReplay, kControls };

class LiveSession {
 public:
  // Throws std::runtime_error naming the file (and line) at fault. Warnings (gauge lines of
  // other modules, clicks that reach no handler) go to `messages`.
  LiveSession(const LiveOptions& options, std::ostream& messages);
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  // The input's frame and its clicks, then one host frame of every gauge.
  void run_frame() { run_->run_frame(); }
  uint64_t frames_run() const { return run_->frames_run(); }
  // The scenario's own rate, else the simulator's.
  double frame_rate() const { return run_->frame_rate(); }

  run::PanelRun& run() { return *run_; }
  const layout::PanelLayout& layout() const { return run_->layout(); }
  const std::vector<cycle::GaugeFrame>& frames() const { return run_->last_frame(); }
  host::PanelLight light() const { return run_->light(); }
  AircraftControls& controls() { return *controls_; }
  host::SimState& sim() { return run_->sim(); }
  const std::string& panel_file() const { return run_->panel().file; }
  // The run's pictures, for drawing on the calling thread.
  picture::PictureSource& pictures() { return run_->pictures(); }

  // The windows of the panel that place corvane gauges, and the one shown.
  const std::vector<std::string>& windows() const { return run_->windows().sections; }
  const std::string& window() const { return run_->windows().chosen; }

  // What lies under a point of the panel; nullopt off the gauges.
  std::optional<PanelPointer> pointer(PanelPoint point) const;
  // A left click at a point of the panel, by the run's one click path; true when a handler
  // ran.
  bool click(PanelPoint point);

  Source source() const { return source_; }
  // "controls", "scenario demo.json", "flightgear 5700", "replay approach.rec".
  const std::string& source_name() const { return source_name_; }
  // What runs, in a line: the panel file and window, the module and how it was chosen, the
  // source.
  std::string summary() const;
  // A scenario or a recording played to its last frame.
  bool input_ended() const;
  // "demo 6.8 s of 36 s", "approach: ended"; FlightGear's link; empty without an input.
  std::string input_status() const { return run_->status(); }
  // FlightGear drives the panel and its packets have stopped: the last values are held.
  bool flightgear_lost() const;

 private:
  Source source_;
  std::string source_name_;
  std::optional<scenario::Scenario> scenario_;
  std::unique_ptr<run::PanelRun> run_;
  std::unique_ptr<AircraftControls> controls_;
  std::unique_ptr<run::ScenarioInput> player_;
  std::unique_ptr<flightgear::FgLive> flightgear_;
  std::unique_ptr<flightgear::FgReplay> replay_;
};

}  // namespace live
