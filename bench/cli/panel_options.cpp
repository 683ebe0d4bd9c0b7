/*
 * Declares the options that say which panel to draw, from which module and with which pictures,
 * plus the thread count of a render. Declaring reads nothing: each reader holds a reference to the
 * caller's variable and stores its value there when the command parses. Those variables must
 * therefore outlive the parse.
 */
#include "panel_options.h"

#include <algorithm>

#include "bench/run/available_cores.h"

namespace cli {

namespace {

constexpr const char* kPanelGroup = "Panel";
// More threads than this only cost memory: each keeps its own pictures and two frames.
constexpr int kMaxJobs = 64;

}  // namespace

// Names and folders are stored as typed; whether a file or window exists is not checked here.
void add_panel_options(Command& command, run::PanelOptions& options) {
  command.option(
      "--module", "FILE",
      "corvane.gau or the ELF build (.so); default: the first\n"
      "corvane.gau (or .dll) in the gauges folders",
      [&options](const std::string& file) { options.module = file; }, Repeat::kOnce, kPanelGroup);
  command.option(
      "--panel", "FILE",
      "the panel.cfg to draw; default: the scenario's, else the\n"
      "project's panels/panel.cfg",
      [&options](const std::string& file) { options.panel = file; }, Repeat::kOnce, kPanelGroup);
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

// Each --gauges appends, so the folders keep the order of the command line and whatever the vector
// held before.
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
  // The default is set at declaration, so a --jobs read later overwrites it. It has the same
  // ceiling as a typed value: 96 cores give 64, 8 cores give 8.
  jobs = std::min(run::available_cores(), kMaxJobs);
  command.option("--jobs", "N",
                 "threads drawing and writing frames; default: the cores this\nprocess may run on",
                 [&jobs](const std::string& n) { jobs = whole_number("--jobs", n, 1, kMaxJobs); });
}

}  // namespace cli
