/*
 * Opens a panel run, steps it a frame at a time and swaps in an edited panel while it goes on. The
 * constructor resolves the panel, loads the module and places the window, and the cycle is then
 * built from the placed gauges' names. open() comes before run_frame(), and close() drops the
 * input. Between frames layout_, cycle_ and carried_ must agree on the gauges, so an edit is read
 * completely before any of them is touched. Every click overload ends in cycle::perform_click on
 * the session.
 */
#include "panel_run.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "bench/project_paths.h"
#include "builtin_scenario.h"
#include "picture_choice.h"

using layout::PanelLayout;
using layout::PlacedGauge;
using scenario::Scenario;

namespace run {

namespace {

namespace fs = std::filesystem;

// The module the options ask for, on the panel's gauges folders; a missing --gauges folder
// is a message.
PanelModule open_module(const PanelOptions& options, const PanelChoice& panel,
                        const std::function<void(const std::string&)>& warn) {
  const ModuleRequest request{
      .module = options.module, .gauges = options.window.gauges, .pictures = options.pictures};
  return open_panel_module(panel.file, request, warn);
}

// The names keep the layout's order and any duplicates, so comparing two of these lists also tells
// a reordered window from an unchanged one.
std::vector<std::string> gauge_names(const PanelLayout& layout) {
  std::vector<std::string> names;
  for (const PlacedGauge& g : layout.gauges) names.push_back(g.name);
  return names;
}

}  // namespace

// A scenario names its panel relative to its own file; the built-in one relative to the
// project's scenarios folder, where its file lives. A run without a scenario reads the panel
// a command reads when none is named, and so does the built-in demo, played when no scenario
// is named: inside an aircraft's panel folder it plays on that aircraft's panel, as panel,
// view and serve read it there.
PanelChoice run_panel(const PanelOptions& options, const Scenario* scenario) {
  if (!scenario) return {options.panel.value_or(default_panel_file()), true};
  if (scenario->file == kBuiltinScenarioName) {
    std::optional<std::string> panel = options.panel;
    if (!panel) {
      if (const auto here = current_folder_panel()) panel = here->string();
    }
    return choose_panel(panel, scenario->panel, project::scenario_dir());
  }
  // For a scenario given as a bare "demo.json" this folder is empty, which stands for the current
  // folder; the error below spells that out as a full path.
  const fs::path folder = fs::path(scenario->file).parent_path();
  const PanelChoice choice = choose_panel(options.panel, scenario->panel, folder);
  // Only a path from the scenario itself is tested here. One named with --panel goes on unchecked,
  // since the scenario's line would be the wrong place to blame.
  if (!options.panel && scenario->panel && !fs::exists(choice.file)) {
    // A scenario copied elsewhere without its panel: say where the path came from.
    const fs::path full_folder = folder.empty() ? fs::current_path() : fs::absolute(folder);
    // With the scenario /w/scenarios/a.json and the key "../panels/p.cfg", the message names
    // /w/panels/p.cfg, the ".." folded away.
    throw std::runtime_error(
        scenario->file + ":" + std::to_string(scenario->panel_line) +
        ": \"panel\": " + *scenario->panel + ": no such file as " +
        (full_folder / *scenario->panel).lexically_normal().string() +
        " (the scenario's \"panel\" key is relative to the scenario's folder, " +
        full_folder.lexically_normal().string() + ")");
  }
  return choice;
}

// Takes the constructor's steps on local objects, with the module's warnings dropped by an empty
// callback. `placed` is declared after `loaded` and so destroyed before it: the layout never
// outlives the module it was placed on.
void check_panel_run(const PanelOptions& options, const Scenario* scenario) {
  const PanelChoice panel = run_panel(options, scenario);
  PanelModule module = open_module(options, panel, [](const std::string&) {});
  const std::unique_ptr<host::LoadedModule> loaded = take_module(module);
  const LoadedPanel placed = load_panel(panel.file, options.window.window, module.gauge_folders,
                                        module.choice->named, *loaded->linkage(), *module.pictures);
  if (scenario) check_scenario_clicks(*scenario, placed.layout, panel.scenario_own);
}

// Members are initialised in the order the class declares them, not the order written here, and
// the steps depend on it: panel_ before module_, which is opened for that panel, and module_
// before session_, which takes the loaded module out of it. From then on the module is reached
// through session_, while module_ still serves the choice, the folders and the pictures.
PanelRun::PanelRun(const PanelOptions& options, const Scenario* scenario, std::ostream& messages)
    : messages_(messages),
      scenario_(scenario),
      window_option_(options.window.window),
      panel_(run_panel(options, scenario)),
      module_(
          open_module(options, panel_,
                      [&messages](const std::string& warning) { messages << warning << "\n"; })),
      pictures_option_(options.pictures),
      night_start_(options.night),
      session_(take_module(module_)),
      module_description_(session_.module().description() + ", " + module_.choice->how()) {
  // The layout has to be taken first, because the cycle gets its gauges from layout_.
  take_panel(read_panel());
  cycle_ = std::make_unique<cycle::PanelCycle>(session_, gauge_names(layout_));
}

// Members go in reverse order of declaration: cycle_ before session_, and sounds_ after both.
PanelRun::~PanelRun() = default;

// Changes no member of the run, so a throw from the loading or from the click check leaves the old
// panel in place.
PanelRun::ReadPanel PanelRun::read_panel() {
  ReadPanel read{load_panel(panel_.file, window_option_, module_.gauge_folders,
                            module_.choice->named, session_.linkage(), *module_.pictures),
                 {}};
  if (scenario_) {
    read.click_warnings =
        check_scenario_clicks(*scenario_, read.loaded.layout, panel_.scenario_own);
  }
  return read;
}

void PanelRun::take_panel(ReadPanel read) {
  layout_ = std::move(read.loaded.layout);
  windows_ = std::move(read.loaded.windows);
  background_sources_ = std::move(read.loaded.background_sources);
  // The warnings are read from layout_ because read.loaded.layout has just been moved from.
  for (const std::string& warning : layout_.warnings) messages_ << warning << "\n";
  for (const std::string& warning : read.click_warnings) messages_ << warning << "\n";
}

// The step that can fail on a bad file comes first, and the names are copied out before `read` is
// moved away. If the names and their order are the same, say after a gauge was only shifted, the
// cycle in use is kept and only the layout, windows and sources change.
void PanelRun::read_panel_again() {
  ReadPanel read = read_panel();
  const std::vector<std::string> names = gauge_names(read.loaded.layout);
  if (names != gauge_names(layout_)) replace_cycle(names);
  take_panel(std::move(read));
}

// Going from gauges A, B to B, C, the new cycle's frames are the starting list: B's is overwritten
// with its last one, C's stays as the new cycle gave it, and A's is dropped.
void PanelRun::replace_cycle(const std::vector<std::string>& names) {
  auto next = std::make_unique<cycle::PanelCycle>(session_, names);
  std::vector<cycle::GaugeFrame> carried = next->last_frame();
  for (cycle::GaugeFrame& frame : carried) {
    // Goes through last_frame(), not cycle_ directly, so that frames carried over by an earlier
    // edit survive a second edit made before any frame has run.
    for (const cycle::GaugeFrame& last : last_frame()) {
      if (last.gauge == frame.gauge) frame = last;
    }
  }
  // The old cycle closes before the new one opens, so the two are never open on the session
  // together. In a run not yet opened, the new cycle stays closed too.
  if (cycle_->is_open()) {
    cycle_->close();
    next->open();
  }
  cycle_ = std::move(next);
  carried_ = std::move(carried);
}

std::vector<fs::path> PanelRun::source_files() const {
  std::vector<fs::path> files{panel_.file};
  files.insert(files.end(), background_sources_.begin(), background_sources_.end());
  if (module_.choice) files.push_back(module_.choice->file);
  return files;
}

// The input starts before the gauges open, so they open on its first values. Its first word on the
// light is remembered as the one later words are compared with.
void PanelRun::open(PanelInput* input) {
  input_ = input;
  if (input_) {
    input_->start(*this);
    input_light_ = input_->light();
    if (input_light_) light_ = *input_light_;
  }
  cycle_->open();
}

const std::vector<cycle::GaugeFrame>& PanelRun::run_frame() {
  sounds_.set_frame(frames_run_);
  if (input_) {
    input_->before_frame(*this);
    // Compares with the last word, not with light_, so an input that keeps repeating "day" does
    // not undo a night switch set by hand. A word withdrawn to nullopt is remembered but leaves
    // the light as it is.
    if (const std::optional<host::PanelLight> word = input_->light(); word != input_light_) {
      input_light_ = word;
      if (word) light_ = *word;
    }
  }
  // After the input's first word, so that only a later change of it ends the night.
  if (frames_run_ == 0 && night_start_) light_ = host::PanelLight::kNight;
  // Without this last_frame() would go on answering with the frames kept from before an edit.
  carried_.reset();
  const std::vector<cycle::GaugeFrame>& frames = cycle_->frame();
  if (input_) input_->after_frame(*this);
  // The first frame runs with the sound clock at 0 and leaves it, and frames_run_, at 1.
  sounds_.set_frame(++frames_run_);
  return frames;
}

// Can be called again without effect. Once input_ is null, frame_rate() and status() give their
// defaults, so a caller that needs the input's values reads them before closing.
void PanelRun::close() {
  if (cycle_->is_open()) cycle_->close();
  input_ = nullptr;
}

bool PanelRun::click(const cycle::MouseHit& hit) { return cycle::perform_click(session_, hit); }

bool PanelRun::click(const PlacedGauge& gauge, int x, int y) {
  return click(cycle::hit_mouse_table(gauge.gauge->mouse_table, x, y));
}

bool PanelRun::click(const ScriptedClick& scripted) {
  const PlacedGauge* gauge = placed(scripted.gauge);
  // Returns false without a message, unlike a click that lands on a placed gauge and finds no
  // handler.
  if (!gauge) return false;
  if (click(*gauge, scripted.x, scripted.y)) return true;
  messages_ << scripted.where << ": click at (" << scripted.x << "," << scripted.y << ") on "
            << gauge->name << " reaches no handler\n";
  return false;
}

// The first gauge of that name wins. The pointer is into layout_, so it must not be kept across
// read_panel_again(), which replaces the layout.
const PlacedGauge* PanelRun::placed(const std::string& gauge) const {
  for (const PlacedGauge& g : layout_.gauges) {
    if (g.name == gauge) return &g;
  }
  return nullptr;
}

// The maker holds `this` and reads the session's module when called, so it must not be used after
// the run is gone.
PictureSourceMaker PanelRun::picture_maker() {
  return [this] { return choose_pictures(session_.module(), pictures_option_); };
}

}  // namespace run
