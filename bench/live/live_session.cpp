/*
 * Builds a panel run with the one input that drives it, and rebuilds or rereads it when its files
 * are edited. open() and close() are the two halves of a run's life, and reopen() joins them while
 * carrying the controls' values across. Edits take two calls: edit_waiting() collects the changed
 * paths, then take_edit() acts on them and starts the watch on the files the panel now uses.
 */
#include "live_session.h"

#include <algorithm>

#include "bench/flightgear/fg_live.h"
#include "bench/flightgear/fg_replay.h"
#include "bench/run/scenario_input.h"
#include "bench/scenario/scenario_reader.h"

namespace live {

namespace {

namespace fs = std::filesystem;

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

std::string joined(const std::vector<fs::path>& paths) {
  std::string text;
  for (const fs::path& path : paths) text += (text.empty() ? "" : ", ") + path.string();
  return text;
}

}  // namespace

LiveSession::LiveSession(const LiveOptions& options, std::ostream& messages)
    : options_(options),
      messages_(messages),
      source_(source_of(options)),
      source_name_(name_of(source_, options)) {
  // The run must be open first, as it names the files to watch.
  open();
  watch_.watch(run_->source_files(), std::chrono::steady_clock::now());
}

// The inputs and the controls go before the run, which closes the gauges while the module is
// still loaded; the run calls no input once it is closing.
LiveSession::~LiveSession() = default;

void LiveSession::open() {
  // Loaded into the member before the run is made, because the run is given a pointer to it;
  // close() therefore drops it last.
  scenario_ = load_scenario(options_);
  run_ = std::make_unique<run::PanelRun>(options_, scenario_ ? &*scenario_ : nullptr, messages_);
  // The controls object outlives each run, so references from controls() stay good; only the
  // simulator and light behind it change.
  if (controls_) controls_->attach(run_->sim(), run_->night_switch());
  else controls_ = std::make_unique<AircraftControls>(run_->sim(), run_->night_switch());
  run::PanelInput* input = nullptr;
  switch (source_) {
    case Source::kScenario:
      input = (player_ = std::make_unique<run::ScenarioInput>(*scenario_)).get();
      break;
    case Source::kFlightGear:
      input = (flightgear_ = std::make_unique<flightgear::FgLive>(options_.flightgear)).get();
      break;
    case Source::kReplay:
      input = (replay_ = std::make_unique<flightgear::FgReplay>(*options_.replay, messages_)).get();
      break;
    // With no input, the controls' initial values are put in place before the run opens, and input
    // stays null.
    case Source::kControls: controls_->set_initial_state(); break;
  }
  run_->open(input);
  run_->set_sound_sink(sound_sink_);
}

void LiveSession::close() {
  player_.reset();
  flightgear_.reset();
  replay_.reset();
  // Counted before the run goes, so the total carries on: 500 frames here and 20 in the next run
  // give 520.
  if (run_) frames_before_ += run_->frames_run();
  run_.reset();
  scenario_.reset();
}

// The sink is kept as well as passed on, so that open() can give it to later runs.
void LiveSession::set_sound_sink(run::SoundSink sink) {
  sound_sink_ = std::move(sink);
  if (run_) run_->set_sound_sink(sound_sink_);
}

bool LiveSession::edit_waiting(FrameTime now) {
  // No new look is made while an edit waits, so the paths found stay until take_edit() clears
  // them.
  if (edited_.empty()) edited_ = watch_.changes(now);
  return !edited_.empty();
}

Edit LiveSession::take_edit() {
  const fs::path module = run_->module_choice().file;
  const bool module_edited = std::find(edited_.begin(), edited_.end(), module) != edited_.end();
  messages_ << joined(edited_) << " changed: "
            << (module_edited ? "the module is opened again" : "the panel is read again") << "\n";
  // Cleared before the attempt, so a refused edit is not tried again on each frame. The watch has
  // already recorded it as reported, and another try needs a further change.
  edited_.clear();
  try {
    if (module_edited) {
      // The check uses its own copy of the scenario, so a failure leaves the running one
      // untouched. When the module and the panel file changed together, opening again covers both.
      const std::optional<scenario::Scenario> scenario = load_scenario(options_);
      run::check_panel_run(options_, scenario ? &*scenario : nullptr);
    } else {
      run_->read_panel_again();
    }
  } catch (const std::runtime_error& error) {
    edit_error_ = error.what();
    messages_ << edit_error_ << ": the last good panel is shown\n";
    return Edit::kRefused;
  }
  if (module_edited) reopen();
  edit_error_.clear();
  // The panel may now name another picture, so the list is taken afresh; paths already watched
  // keep their stamps.
  watch_.watch(run_->source_files(), std::chrono::steady_clock::now());
  return Edit::kTaken;
}

// The controls' values are the simulator's, which the new run's would otherwise start
// from their defaults.
void LiveSession::reopen() {
  std::vector<std::optional<double>> kept;
  // Read before close(), because the controls point into the simulator of the run about to be
  // destroyed.
  for (size_t i = 0; i < controls_->size(); ++i) kept.push_back(controls_->value(i));
  close();
  try {
    open();
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(std::string(error.what()) +
                             " (the module was written again as it was opened)");
  }
  // With any other source, the new run's input supplies the values and the kept ones are dropped.
  if (source_ != Source::kControls) return;
  for (size_t i = 0; i < kept.size(); ++i) {
    // A variable that was not published has no value to restore and keeps what open() gave it.
    if (kept[i]) controls_->set(i, *kept[i]);
  }
}

bool LiveSession::input_ended() const {
  return (player_ && player_->ended()) || (replay_ && replay_->ended());
}

bool LiveSession::flightgear_lost() const { return flightgear_ && flightgear_->lost(); }

std::optional<PanelPointer> LiveSession::pointer(PanelPoint point) const {
  return pointer_on_panel(layout(), point);
}

bool LiveSession::click(PanelPoint point) {
  const std::optional<PanelPointer> on = pointer(point);
  // A point off the gauges returns false without reaching the run.
  return on && run_->click(on->hit);
}

std::string LiveSession::summary() const {
  const run::ModuleChoice& module = run_->module_choice();
  return "panel " + panel_file() + " [" + window() + "], module " + module.file + " (" +
         module.how() + "), " + source_name_;
}

}  // namespace live
