// One run of the panel, whichever front end shows it: the module opened with its simulated
// simulator, the pictures chosen, the panel read and its window placed, the host cycle of the
// window's gauges, the one path every click takes, and the panel's light. A front end adds an
// input that drives the simulator (a scenario, FlightGear, the viewer's controls), takes
// what the run shows (PNG frames through the frame writer, a window) and registers where its
// sounds go.
//
// What a run promises:
// - Opening: the DirectSound stand-in starts clean (so every sound the module plays is the
//   run's) and keeps the newest few sounds alone; then the module is
//   loaded afresh: the one named with --module, else the gauges folders'
//   (bench/run/panel_module.h); the folders are those named with --gauges, then the default
//   ones. A damaged module is an error naming it; a missing --gauges folder a warning. The
//   pictures are the directory named with --pictures, else the module's own. The panel is
//   the one named with --panel, else the scenario's (the built-in demo's after the current
//   folder's panel.cfg), else the current folder's panel.cfg, else the project's; its window the one named with --window, else the first that places
//   a corvane gauge. A window without corvane gauges runs none: its background
//   and placeholders are drawn. The panel's warnings go to the messages.
// - A frame: the sound clock reads frame N; the input sets the simulator's values and makes
//   its scripted clicks; its word on the light is taken; every gauge runs its cycle
//   (bench/cycle/panel_cycle.h); the input takes what the frame sent; the sound clock moves
//   on to N + 1, so that a click between two frames sounds in the next one.
// - Sounds: the run alone listens to the DirectSound stand-in. Each sound the module plays
//   goes, as it is played, to the sink a front end registered (set_sound_sink), and none
//   after the run has gone.
// - A click: the gauge's mouse table at the point; the action is performed only when its
//   mouse flags take a left click and it has a handler (cycle::perform_click). A scripted
//   click that reaches no handler is one message: "<where>: click at (x,y) on <gauge>
//   reaches no handler".
// - The light: day until the input says otherwise. A change in the input's word wins over the
//   night switch (night_switch()); between its changes the switch holds. A night start (a
//   render's --night) is night at the first frame, whatever the input's word then: an input
//   with a light of its own at the start (a scenario's initial light) starts that at night,
//   and for any other the switch is set, night until the input changes its word.
// - An edit of the panel file (or of its window's background picture) while the run is open:
//   the file is read again on the module the run holds and its window placed anew, with its
//   warnings given again, as at the start; the gauges the window gains are opened and those
//   it loses closed, and those it keeps run on with everything they hold (the knobs'
//   settings, the module's own state), their last frames carried over. A file that no longer
//   gives the window (or, on the scenario's own panel, loses a gauge the scenario clicks) is
//   an error, and the run stays as it was.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/cycle/gauge_frame.h"
#include "bench/cycle/mouse_table.h"
#include "bench/cycle/panel_cycle.h"
#include "bench/host/host_session.h"
#include "bench/host/panel_light.h"
#include "bench/layout/panel_layout.h"
#include "bench/picture/picture_source.h"
#include "bench/scenario/scenario.h"
#include "panel_module.h"
#include "panel_options.h"
#include "picture_choice.h"
#include "sound_capture.h"
#include "window_choice.h"

namespace run {

// FS2000 runs its 2-D panel, and so every gauge's cycle, 18 times a second.
constexpr double kPanelFrameRate = 18.0;

// A click a script asks for: a scenario's event, a --click option.
struct ScriptedClick {
  std::string where;  // what asked for it, for the message: "demo.json:12"
  std::string gauge;
  int x;  // gauge pixels, as the gauge's mouse table counts them
  int y;
};

class PanelRun;

// The panel a run draws: --panel, else the scenario's (relative to its file), else the
// project's; for the built-in demo and a run without a scenario, the current folder's
// panel.cfg comes before those. A scenario's own panel that is not there throws
// std::runtime_error naming the scenario's line, its "panel" key and the folder the path is
// relative to.
PanelChoice run_panel(const PanelOptions& options, const scenario::Scenario* scenario);

// What opening a run on these options would meet, met without opening one: the module loaded
// (a fresh copy of its own, beside any run that is open) and the panel placed on it, then let
// go; no gauge is opened and no sound device touched. For a front end that must know a run
// opened again will open before it closes the one it has. Throws as the PanelRun constructor
// would.
void check_panel_run(const PanelOptions& options, const scenario::Scenario* scenario);

// What drives the simulator during a run.
class PanelInput {
 public:
  virtual ~PanelInput() = default;
  // Once, before the gauges open: the first values, and the variables the input publishes.
  virtual void start(PanelRun& run) = 0;
  // Before each frame's cycle: the simulator's values for the frame and its scripted clicks.
  virtual void before_frame(PanelRun& run) = 0;
  // After the cycle: what the input takes from the frame (the knobs' settings).
  virtual void after_frame(PanelRun&) {}
  // The input's word on the light; nullopt while it has none.
  virtual std::optional<host::PanelLight> light() const = 0;
  // Frames a second.
  virtual double frame_rate() const { return kPanelFrameRate; }
  // One line on where the run stands: "demo 6.8 s of 36 s"; empty when there is nothing to say.
  virtual std::string status() const { return {}; }
};

class PanelRun {
 public:
  // Opens the module and places the chosen window. `scenario`, when the run plays one, names
  // the default panel relative to its file, and its clicks are checked against the window:
  // on its own panel a click on a gauge the window lacks is an error, on another a warning.
  // Throws std::runtime_error naming the file (and line) at fault.
  PanelRun(const PanelOptions& options, const scenario::Scenario* scenario, std::ostream& messages);
  ~PanelRun();  // closes the gauges while the module is still loaded
  PanelRun(const PanelRun&) = delete;
  PanelRun& operator=(const PanelRun&) = delete;

  // Starts `input` (null: nothing drives the simulator but the front end) and opens the
  // gauges; the run keeps the pointer until it is closed.
  void open(PanelInput* input);
  // One frame; the result stays valid until the next.
  const std::vector<cycle::GaugeFrame>& run_frame();
  // The gauges' last frame (none before the first).
  const std::vector<cycle::GaugeFrame>& last_frame() const {
    return carried_ ? *carried_ : cycle_->last_frame();
  }
  void close();
  uint64_t frames_run() const { return frames_run_; }
  double frame_rate() const { return input_ ? input_->frame_rate() : kPanelFrameRate; }
  std::string status() const { return input_ ? input_->status() : std::string(); }

  // The panel file read again after an edit (see above); the layout, the windows and the
  // last frame are then the new window's. Throws std::runtime_error naming the file (and
  // line) at fault, the run as it was.
  void read_panel_again();
  // The files the run's panel is made from, for a front end to watch for edits: the panel
  // file, what its window is drawn from beside it (LoadedPanel::background_sources) and the
  // module file.
  std::vector<std::filesystem::path> source_files() const;

  // The one click path. A click at a point of a gauge's mouse table; true when a handler ran.
  bool click(const cycle::MouseHit& hit);
  bool click(const layout::PlacedGauge& gauge, int x, int y);
  // A scripted click on a gauge the window lacks is left out (checked before the run).
  bool click(const ScriptedClick& click);

  host::PanelLight light() const { return light_; }
  // The run starts at night (PanelOptions::night), for an input to start its own light so.
  bool starts_at_night() const { return night_start_; }
  // The night switch: the light, for a front end's controls to set.
  host::PanelLight& night_switch() { return light_; }

  host::HostSession& host() { return session_; }
  host::SimState& sim() { return session_.state(); }
  const layout::PanelLayout& layout() const { return layout_; }
  // The panel's windows that place corvane gauges, as the run surveyed the file, and the
  // one it placed.
  const ModuleWindows& windows() const { return windows_; }
  // The placed gauge of that name; null when the window lacks it.
  const layout::PlacedGauge* placed(const std::string& gauge) const;
  const PanelChoice& panel() const { return panel_; }
  // The module file and how it was chosen, then what the loader says of it.
  const ModuleChoice& module_choice() const { return *module_.choice; }
  const std::string& module_description() const { return module_description_; }
  // The folders modules were looked up in.
  const std::vector<std::filesystem::path>& gauge_folders() const { return module_.gauge_folders; }
  // The run's pictures, for drawing on the calling thread.
  picture::PictureSource& pictures() { return *module_.pictures; }
  // Another source of the same pictures, for a thread of its own.
  PictureSourceMaker picture_maker();
  // The newest sounds the module played, stamped with their frames.
  const SoundCapture& sounds() const { return sounds_; }
  // Where the sounds go as the module plays them (a live front end's speaker or pages), from
  // now until the run ends or another sink is set; an empty sink: nowhere but the newest kept.
  void set_sound_sink(SoundSink sink) { sounds_.set_sink(std::move(sink)); }

 private:
  // The panel file read and its window placed on the open module, with the warnings on
  // the scenario's clicks there; throws as load_panel and check_scenario_clicks.
  struct ReadPanel {
    LoadedPanel loaded;
    std::vector<std::string> click_warnings;
  };
  ReadPanel read_panel();
  // Its layout, windows and background sources taken, and its warnings given.
  void take_panel(ReadPanel read);
  // A cycle of these gauges in place of the open one, the frames of those both run carried.
  void replace_cycle(const std::vector<std::string>& gauge_names);

  std::ostream& messages_;
  SoundCapture sounds_;                 // first: a clean device before the module is loaded
  const scenario::Scenario* scenario_;  // the one the run plays, or null
  std::optional<std::string> window_option_;
  PanelChoice panel_;
  PanelModule module_;  // the gauges folders, the module chosen and its pictures
  std::optional<std::string> pictures_option_;
  bool night_start_;
  host::HostSession session_;  // holds the module itself, taken from module_
  std::string module_description_;
  layout::PanelLayout layout_;
  ModuleWindows windows_;
  std::vector<std::filesystem::path> background_sources_;
  std::unique_ptr<cycle::PanelCycle> cycle_;  // after the session: closed before it goes
  // The last frames of a cycle replaced by an edit, until the next frame runs.
  std::optional<std::vector<cycle::GaugeFrame>> carried_;
  PanelInput* input_ = nullptr;
  host::PanelLight light_ = host::PanelLight::kDay;
  std::optional<host::PanelLight> input_light_;  // the input's last word
  uint64_t frames_run_ = 0;
};

}  // namespace run
