/*
 * Reads one command line for two kinds of render and runs the one it asks for. All options land in
 * a single FgRenderOptions, with the scenario file kept beside it. A check refuses combinations
 * that fit neither source, then the body either runs the FlightGear render on those options or
 * copies their shared parts into RenderOptions for a scenario. Progress goes to stderr, the
 * summary to stdout, and the result decides the exit status.
 */
#include "render_command.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "bench/cli/file_words.h"
#include "bench/run/render_job.h"
#include "fg_render_command.h"
#include "panel_options.h"

namespace run {

namespace {

using cli::UsageError;

void print_render(const RenderResult& result, std::ostream& out) {
  out << "frames:  " << result.frames_written << " PNG files " << result.frame_pattern
      << frame_numbering(result) << "\n"
      << "sheet:   " << (result.sheet.empty() ? "(no moments chosen)" : result.sheet) << "\n"
      << "sound:   " << result.sound_track << " (" << result.sounds << " sounds)\n";
}

}  // namespace

int render_command(const std::vector<std::string>& arguments) {
  // Every option of both renders: a scenario's, or FlightGear's packets when --flightgear or
  // --replay names them as the source; the length, the frames written and the night start
  // alike for both.
  flightgear::FgRenderOptions options;
  // Kept outside the options because a FlightGear render has no scenario; the check below needs it
  // to refuse the two together.
  std::optional<std::string> scenario;
  // When no FlightGear source is chosen, the check names the first entry in its error.
  std::vector<std::string> flightgear_only;
  cli::Command command("render",
                       "Plays a scenario, or FlightGear's packets, on the module and writes the "
                       "frames, a\ncontact sheet and the sound.",
                       "[scenario.json] [options]");
  command.words("scenario.json",
                "a scenario file (docs/scenarios.md); default: the built-in\n"
                "demo, on the current folder's panel.cfg when it has one",
                [&scenario](const std::string& word) {
                  // A name of no known kind is taken as a scenario; the other three kinds are sent
                  // to their own options.
                  cli::expect_file(word, {files::FileKind::kScenario, files::FileKind::kOther},
                                   {{files::FileKind::kPanel, "--panel"},
                                    {files::FileKind::kModule, "--module"},
                                    {files::FileKind::kRecording, "--replay"}});
                  if (scenario) throw UsageError("more than one scenario: " + word);
                  scenario = word;
                });
  cli::add_panel_options(command, options);
  command.option("--out", "DIR",
                 "output directory; default build/render/<file>, after the\n"
                 "scenario's file, with the panel's aircraft after it on\n"
                 "another panel than the scenario's, and the --window after\n"
                 "that",
                 [&options](const std::string& folder) { options.out = folder; });
  cli::add_jobs_option(command, options.jobs);
  // The same object twice: once as the panel's options, which receive --night, and once as the
  // render plan.
  cli::add_render_options(command, options, options);
  flightgear::add_flightgear_render_options(command, options, flightgear_only);
  // These rules span several options, so they cannot sit in the single callbacks, which see one
  // value at a time and in whatever order the user typed them.
  command.check([&] {
    if (flightgear::wants_flightgear_render(options)) {
      if (scenario) {
        throw UsageError("a render from FlightGear plays no scenario: " + *scenario);
      }
      flightgear::check_flightgear_render(options);
    } else if (!flightgear_only.empty()) {
      throw UsageError(flightgear_only.front() + " needs --flightgear or --replay");
    } else if (options.send) {
      throw UsageError("--flightgear-send needs --flightgear [HOST:]PORT");
    }
  });
  command.footer(
      "FlightGear's packets as the source: --flightgear with --seconds, or --replay\n"
      "(docs/flightgear.md); inputs.csv beside the frames then holds what the module was\n"
      "given.");
  return cli::run(command, arguments, [&] {
    // Asks about stderr, not stdout, because that is where the progress is written. Set before the
    // branch so that both renders can see it.
    options.progress_on_terminal = isatty(fileno(stderr));
    if (flightgear::wants_flightgear_render(options)) {
      const flightgear::FgRenderResult result =
          flightgear::run_flightgear_render(options, std::cerr);
      flightgear::print_flightgear_render(options, result, std::cout);
      return exit_status(result);
    }
    RenderOptions render;
    // Each cast assigns just that base part of render from the same base of options. An option
    // kept outside these three bases does not reach a scenario render unless it is copied by hand,
    // as the scenario is.
    static_cast<PanelOptions&>(render) = options;
    static_cast<RenderPlan&>(render) = options;
    static_cast<RenderOutputOptions&>(render) = options;
    render.scenario = scenario;
    const RenderResult result = run_render(render, std::cerr);
    print_render(result, std::cout);
    return exit_status(result);
  });
}

}  // namespace run
