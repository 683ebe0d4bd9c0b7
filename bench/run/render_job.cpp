/*
 * Plays a scenario frame by frame and gathers its pictures, contact sheet and sound track in one
 * output directory. Each pass of the loop runs the panel for one frame, works out whether that
 * frame becomes a PNG and which sheet moments fall on it, and submits it to the frame writer. The
 * writer is finished and the run closed before the sound track and the sheet are written.
 */
#include "render_job.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "bench/output/contact_sheet.h"
#include "bench/project_paths.h"
#include "bench/scenario/scenario_reader.h"
#include "builtin_scenario.h"
#include "frame_writer.h"
#include "output_name.h"
#include "panel_run.h"
#include "render_output.h"
#include "render_progress.h"
#include "scenario_input.h"

using scenario::Scenario;
using scenario::SheetMoment;

namespace run {

namespace {

namespace fs = std::filesystem;

Scenario load_scenario(const RenderOptions& options) {
  if (options.scenario) return scenario::read_scenario(*options.scenario);
  return scenario::parse_scenario(builtin_scenario_text(), kBuiltinScenarioName);
}

}  // namespace

RenderResult run_render(const RenderOptions& options, std::ostream& progress) {
  const Scenario scenario = load_scenario(options);
  const fs::path out =
      options.out.empty()
          ? project::render_dir(
                output_name(scenario.name, run_panel(options, &scenario), options.window.window))
          : fs::path(options.out);
  progress << scenario.name << ": writing into " << out.string() << "\n";
  PanelRun run(options, &scenario, progress);

  // The directory has to exist before the clearing, which iterates over it: iterating a missing
  // directory throws.
  fs::create_directories(out);
  clear_old_frames(out);

  ScenarioInput input(scenario);
  run.open(&input);

  const int frame_count = options.frame_count(scenario.frame_rate, scenario.duration);
  // A moment after a shorter --seconds is not in the run; one at its very end is its last frame.
  const double seconds = options.seconds.value_or(scenario.duration);
  // Keyed by frame with duplicates allowed, so two moments that round to the same frame both get
  // their shot.
  std::multimap<int, const SheetMoment*> sheet_frames;
  for (const SheetMoment& moment : scenario.sheet) {
    if (moment.time > seconds) continue;
    // At 18 frames a second a 2 s run has frames 0 to 35: a moment at 0.1 s rounds from 1.8 to
    // frame 2, and one at 2 s rounds to 36 and is clamped to 35.
    const int frame =
        std::min(frame_count - 1, int(std::lround(moment.time * scenario.frame_rate)));
    sheet_frames.emplace(frame, &moment);
  }
  output::ContactSheet sheet(scenario.name, kSheetThumbnailWidth);
  RenderProgress bar(progress, frame_count, options.progress_on_terminal);
  FrameWriter frames(run.layout(), run.picture_maker(), options.jobs, sheet, bar);
  RenderResult result;

  progress << scenario.name << ": " << frame_count << " frames at " << scenario.frame_rate
           << " per second, panel " << run.panel().file << ", module " << run.module_description()
           << "\n";
  if (seconds > scenario.duration) {
    progress << scenario.name << ": the scenario ends at " << scenario.duration
             << " s; its last values hold to " << seconds << " s\n";
  }
  for (int frame = 0; frame < frame_count; ++frame) {
    const std::vector<cycle::GaugeFrame>& drawn = run.run_frame();
    FrameUse use;
    if (options.writes_png(frame, scenario.png_every)) {
      // Numbered by frame, not by files written: with an interval of 5 the names run frame_00000,
      // frame_00005, frame_00010.
      use.png_file = frame_file(out, frame);
      ++result.frames_written;
    }
    const auto [first, last] = sheet_frames.equal_range(frame);
    for (auto it = first; it != last; ++it) {
      use.shots.push_back({scenario.frame_time(frame), it->second->caption});
    }
    frames.submit(drawn, run.light(), std::move(use));
    ++result.frames_rendered;
  }
  frames.finish();
  run.close();

  result.frame_pattern = (out / kFramePattern).string();
  result.sound_track = (out / "clicks.wav").string();
  result.sounds =
      write_sound_track(run.sounds(), frame_count, scenario.frame_rate, result.sound_track);
  // When no moment falls within the run, no sheet is written and result.sheet stays empty.
  if (sheet.size() > 0) {
    result.sheet = (out / "sheet.png").string();
    sheet.write(result.sheet);
  }
  return result;
}

}  // namespace run
