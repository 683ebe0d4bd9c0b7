// One live panel, whatever shows it (the viewer's window, the server's pages): a panel run
// with what drives it, chosen once by one rule: the scenario when one is given, else
// FlightGear live, else a FlightGear recording, else the aircraft controls alone. It offers
// what every live front end asks of the panel: the aircraft controls, the windows the run
// surveyed, what lies under a point of the panel and the one click path there, and a line on
// what runs. One frame of the session is one frame of the run.
//
// A designer's edits show while it runs. The session watches the files its panel is made
// from (the panel file, its window's background picture, the module; bench/live/file_watch.h)
// and takes a change once its writing has stopped:
// - the panel file or the picture: the panel is read again on the open module
//   (PanelRun::read_panel_again), its warnings given again; everything the gauges hold, and
//   the input's place, stays as it was;
// - the module: opened again, as the session was opened, once a check has found that it
//   loads and the panel places on it; the input starts again from its beginning, the
//   aircraft controls keep their values when they drive the panel, and the module's own
//   state (the RMI's selectors) starts afresh;
// - an edit that cannot be taken (a file that no longer gives the window, a damaged module)
//   leaves the last good panel running, its error said in the messages and kept for the
//   front end's status until an edit is taken.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "aircraft_controls.h"
#include "bench/run/panel_run.h"
#include "bench/scenario/scenario.h"
#include "file_watch.h"
#include "frame_clock.h"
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

// What became of an edit of the panel's files.
enum class Edit {
  kTaken,    // the panel shown is made anew: its layout, pictures and frames are new
  kRefused,  // the last good panel runs on; edit_error() says why
};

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
  // Frames the session has run, over every opening of its module.
  uint64_t frames_run() const { return frames_before_ + run_->frames_run(); }
  // The scenario's own rate, else the simulator's.
  double frame_rate() const { return run_->frame_rate(); }

  // The run, its pictures and its layout are another run's after an edit is taken.
  run::PanelRun& run() { return *run_; }
  const layout::PanelLayout& layout() const { return run_->layout(); }
  const std::vector<cycle::GaugeFrame>& frames() const { return run_->last_frame(); }
  host::PanelLight light() const { return run_->light(); }
  // The same controls for the session's whole life, on whichever run is open.
  AircraftControls& controls() { return *controls_; }
  host::SimState& sim() { return run_->sim(); }
  const std::string& panel_file() const { return run_->panel().file; }
  // The run's pictures, for drawing on the calling thread.
  picture::PictureSource& pictures() { return run_->pictures(); }
  // Where the module's sounds go (run::PanelRun::set_sound_sink), on every run the session
  // opens.
  void set_sound_sink(run::SoundSink sink);

  // The windows of the panel that place corvane gauges, and the one shown.
  const std::vector<std::string>& windows() const { return run_->windows().sections; }
  const std::string& window() const { return run_->windows().chosen; }

  // What lies under a point of the panel; nullopt off the gauges.
  std::optional<PanelPointer> pointer(PanelPoint point) const;
  // A left click at a point of the panel, by the run's one click path; true when a handler
  // ran.
  bool click(PanelPoint point);

  // Looks at the panel's files when a look is due (they are looked at every kWatchPeriod):
  // true when an edit has been made and its writing has stopped, for take_edit() to take.
  // Cheap: a front end calls it once a frame, and takes the edit where drawing waits for it.
  bool edit_waiting(FrameTime now = std::chrono::steady_clock::now());
  // When the next look is due, for a front end that sleeps between frames.
  FrameTime next_edit_look() const { return watch_.next_look(); }
  // Takes the edit edit_waiting() found. A module that fails to open after its check has
  // passed (it was written again in between) is an error thrown as the constructor throws:
  // the session then has no run.
  Edit take_edit();
  // Why the last edit was not taken; empty once one is, and before any.
  const std::string& edit_error() const { return edit_error_; }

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
  void open();   // the run with its input, as the options say
  void close();  // the inputs, then the run
  void reopen();

  LiveOptions options_;
  std::ostream& messages_;
  Source source_;
  std::string source_name_;
  std::optional<scenario::Scenario> scenario_;
  std::unique_ptr<run::PanelRun> run_;
  std::unique_ptr<AircraftControls> controls_;
  std::unique_ptr<run::ScenarioInput> player_;
  std::unique_ptr<flightgear::FgLive> flightgear_;
  std::unique_ptr<flightgear::FgReplay> replay_;
  run::SoundSink sound_sink_;
  uint64_t frames_before_ = 0;  // run by the runs before the open one
  FileWatch watch_;
  std::vector<std::filesystem::path> edited_;  // the files edit_waiting() found changed
  std::string edit_error_;
};

}  // namespace live
