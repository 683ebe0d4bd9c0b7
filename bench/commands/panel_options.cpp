/*
 * Declares the command-line options that panel commands share and stores what they read. Each add
 * function registers options on a Command with a callback that writes into the caller's variable,
 * held by reference, so that variable has to outlive the parsing. Options and bare words for the
 * panel and the module end in the same two take functions, which is how a second file is refused
 * however it was named.
 */
#include "panel_options.h"

#include <algorithm>

#include "bench/run/available_cores.h"
#include "bench/cli/file_words.h"

namespace cli {

namespace {

using files::FileKind;

constexpr const char* kPanelGroup = "Panel";
constexpr const char* kRenderGroup = "Render";
// More threads than this only cost memory: each keeps its own pictures and two frames.
constexpr int kMaxJobs = 64;

// Where every panel command takes a module and a panel.cfg.
constexpr FilePlace kModulePlace = {FileKind::kModule, "--module"};
// Pairs a kind of file with the option that takes it; handed to expect_file as the places where a
// misplaced file belongs.
constexpr FilePlace kPanelPlace = {FileKind::kPanel, "--panel"};

}  // namespace

void take_module_file(std::optional<std::string>& module, const std::string& file) {
  // kOther lets an unusual file name through, since the option already says what the file is; a
  // .cfg given here is refused and pointed to --panel.
  expect_file(file, {FileKind::kModule, FileKind::kOther}, {kPanelPlace});
  // The test is on the stored value, not on the option, so a module given once as a word and once
  // with --module counts as two.
  if (module) throw UsageError("more than one module: " + file);
  module = file;
}

void take_panel_file(std::optional<std::string>& panel, const std::string& file) {
  expect_file(file, {FileKind::kPanel, FileKind::kOther}, {kModulePlace});
  if (panel) throw UsageError("more than one panel.cfg: " + file);
  panel = file;
}

void add_panel_options(Command& command, run::PanelOptions& options) {
  add_module_option(command, options.module);
  add_panel_file_option(command, options.panel,
                        "the panel.cfg to draw; default: the scenario's, else the\n"
                        "current folder's panel.cfg, else the project's panels/panel.cfg");
  command.option(
      "--window", "SECTION",
      "the panel window to draw (Window02, VCockpit01); default:\n"
      "the first that places a corvane gauge, else the first",
      [&options](const std::string& section) { options.window.window = section; }, Repeat::kOnce,
      kPanelGroup);
  add_gauges_option(command, options.window.gauges);
  command.option(
      "--pictures", "DIR",
      "draw with the bitmap_XXXX.bmp pictures of DIR instead of\nthe module's own",
      [&options](const std::string& folder) { options.pictures = folder; }, Repeat::kOnce,
      kPanelGroup);
}

void add_module_option(Command& command, std::optional<std::string>& module) {
  command.option(
      "--module", "FILE",
      "corvane.gau or the ELF build (.so); default: the first\n"
      "corvane.gau (or .dll) in the gauges folders",
      [&module](const std::string& file) { take_module_file(module, file); }, Repeat::kOnce,
      kPanelGroup);
}

void add_panel_file_option(Command& command, std::optional<std::string>& panel,
                           const std::string& help) {
  command.option(
      "--panel", "FILE", help, [&panel](const std::string& file) { take_panel_file(panel, file); },
      Repeat::kOnce, kPanelGroup);
}

void add_panel_words(Command& command, run::PanelOptions& options) {
  command.words("panel.cfg, module",
                "a panel configuration (.cfg) and a module (corvane.gau, .dll,\n"
                "or the ELF build .so), in either order, names in any case; the\n"
                "same as --panel and --module",
                [&options](const std::string& word) {
                  // kOther is left out here, unlike in the take functions: a bare word has only
                  // its name to tell its kind, so panel.txt is refused as a word though --panel
                  // accepts it.
                  const FileKind kind = expect_file(
                      word, {FileKind::kPanel, FileKind::kModule},
                      {{FileKind::kScenario, "--scenario"}, {FileKind::kRecording, "--replay"}});
                  // The kind is now one of the two accepted above, so whatever is not a panel is a
                  // module.
                  if (kind == FileKind::kPanel) take_panel_file(options.panel, word);
                  else take_module_file(options.module, word);
                });
}

// Only checks the name and stores nothing; the caller keeps the file. An unrecognised name passes.
void expect_scenario(const std::string& file) {
  expect_file(file, {FileKind::kScenario, FileKind::kOther}, {kPanelPlace, kModulePlace});
}

void add_gauges_option(Command& command, std::vector<std::string>& folders) {
  command.option(
      "--gauges", "DIR",
      "a folder of gauge modules (repeatable), searched before the\n"
      "simulator's Gauges folder (../../../Gauges from the panel\n"
      "folder), the panel folder and build/",
      [&folders](const std::string& folder) { folders.push_back(folder); }, Repeat::kRepeatable,
      kPanelGroup);
}

void add_jobs_option(Command& command, int& jobs) {
  // The default is written at registration, so jobs holds a usable number even when the option is
  // absent, and whatever it held before is lost. With 8 cores it becomes 8, with 128 it becomes
  // 64; a typed number is held to the same limit.
  jobs = std::min(run::available_cores(), kMaxJobs);
  command.option("--jobs", "N",
                 "threads drawing and writing frames; default: the cores this\nprocess may run on",
                 [&jobs](const std::string& n) { jobs = whole_number("--jobs", n, 1, kMaxJobs); });
}

// panel and plan may be one object, as in the render command, which passes its options for both.
void add_render_options(Command& command, run::PanelOptions& panel, run::RenderPlan& plan) {
  command.option(
      "--seconds", "S",
      "how long after the start; default: the scenario's duration,\n"
      "a recording's whole length; needed from a live FlightGear",
      [&plan](const std::string& s) {
        plan.seconds = seconds("--seconds", s, run::kLongestRenderSeconds);
      },
      Repeat::kOnce, kRenderGroup);
  command.option(
      "--png-every", "N",
      "write every N-th frame as PNG (frames 0, N, 2N, ...);\n"
      "default: the scenario's png_every, else 1",
      [&plan](const std::string& n) { plan.png_every = whole_number("--png-every", n, 1); },
      Repeat::kOnce, kRenderGroup);
  command.flag(
      "--night",
      "start at night: the panel light night from the first frame\nuntil the source changes it",
      [&panel] { panel.night = true; }, kRenderGroup);
}

}  // namespace cli
