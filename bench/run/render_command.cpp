/*
 * Turns the command's arguments into RenderOptions, runs the render and prints where its files
 * went. parse() reports a request for help and a usage mistake by throwing, and render_command()
 * turns these into exit statuses 0 and 2. Other exceptions pass through to the caller. Results go
 * to stdout and progress to stderr, so the two can be redirected apart.
 */
#include "render_command.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "available_cores.h"
#include "bench/flightgear/fg_render_command.h"
#include "bench/project_paths.h"
#include "render_job.h"

namespace run {

namespace {

// A type of its own, so that the catch below answers mistakes in the arguments with the usage text
// and lets a plain std::runtime_error from the render pass.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct HelpAsked {};

// More threads than this only cost memory: each keeps its own pictures and two frames.
constexpr int kMaxJobs = 64;

const char* const kUsage =
    "usage: corvane-bench render [scenario.json] [--module FILE] [--panel panel.cfg]\n"
    "                            [--window SECTION] [--gauges DIR]... [--pictures DIR]\n"
    "                            [--out DIR] [--jobs N]\n"
    "  scenario   a scenario file (docs/scenarios.md); default: the built-in demo\n"
    "  --module   corvane.gau or the ELF build (.so); default build/corvane.gau\n"
    "  --panel    panel configuration; default: the scenario's, else panels/panel.cfg\n"
    "  --pictures directory of bitmap_XXXX.bmp pictures to draw with instead of the module's\n"
    "  --out      output directory; default build/render/<scenario name>\n"
    "  --jobs     threads drawing and writing frames; default: the cores this process may\n"
    "             run on\n"
    "FlightGear as the source instead of a scenario: render --flightgear / --replay\n"
    "(render --flightgear --help)\n";

// The whole text must be the number: "8" gives 8, while "8x" stops short of the end, "" and "+8"
// do not parse, and "0" and "65" are out of range. A number too big for int comes back as an error
// and is refused as well.
int parse_jobs(const std::string& text) {
  int jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMaxJobs) {
    throw UsageError("--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) +
                     ", not \"" + text + "\"");
  }
  return jobs;
}

RenderOptions parse(int argc, char** argv) {
  RenderOptions options;
  options.module = project::shipped_module().string();
  // The default keeps to the same limit as --jobs: 96 cores give 64 threads.
  options.jobs = std::min(available_cores(), kMaxJobs);
  // Asks about stderr because that is the stream the progress is written to.
  options.progress_on_terminal = isatty(fileno(stderr));
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on to the value, so the loop does not take it for an argument of its own. An
    // option at the very end has none and throws.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError("missing value after " + arg);
      return argv[++i];
    };
    if (arg == "--help") throw HelpAsked();
    // The test for a leading "--" has to come after every known option, the window options
    // included, since it refuses whatever is left. An argument without it is the scenario, and a
    // second one is an error.
    if (arg == "--module") options.module = value();
    else if (arg == "--panel") options.panel = value();
    else if (take_window_option(arg, value, options.window)) continue;
    else if (arg == "--pictures") options.pictures = value();
    else if (arg == "--out") options.out = value();
    else if (arg == "--jobs") options.jobs = parse_jobs(value());
    else if (arg.rfind("--", 0) == 0) throw UsageError("unknown option " + arg);
    else if (options.scenario) throw UsageError("more than one scenario: " + arg);
    else options.scenario = arg;
  }
  return options;
}

}  // namespace

int render_command(int argc, char** argv) {
  // Asked before parse(), which has its own set of options and would refuse the FlightGear ones as
  // unknown.
  if (flightgear::wants_flightgear_render(argc, argv)) {
    return flightgear::flightgear_render_command(argc, argv);
  }
  try {
    RenderOptions options = parse(argc, argv);
    const RenderResult result = run_render(options, std::cerr);
    std::cout << "frames:  " << result.frames_written << " PNG files " << result.frame_pattern
              << "\n"
              << "sheet:   " << (result.sheet.empty() ? "(no moments chosen)" : result.sheet)
              << "\n"
              << "sound:   " << result.sound_track << " (" << result.sounds << " sounds)\n";
    return 0;
  } catch (const HelpAsked&) {
    std::cout << kUsage << kWindowChoiceUsage;
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "corvane-bench render: " << error.what() << "\n" << kUsage << kWindowChoiceUsage;
    return 2;
  }
}

}  // namespace run
