#include "render_job.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "bench/scenario/scenario_reader.h"
#include "builtin_scenario.h"
#include "output_name.h"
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

// The scenario's sheet moments by the frame that shows them. A moment after a shorter
// --seconds is not in the run; one at its very end is its last frame.
std::multimap<int, const SheetMoment*> sheet_frames(const Scenario& scenario, double seconds,
                                                    int frame_count) {
  std::multimap<int, const SheetMoment*> frames;
  for (const SheetMoment& moment : scenario.sheet) {
    if (moment.time > seconds) continue;
    const int frame =
        std::min(frame_count - 1, int(std::lround(moment.time * scenario.frame_rate)));
    frames.emplace(frame, &moment);
  }
  return frames;
}

}  // namespace

RenderResult run_render(const RenderOptions& options, std::ostream& progress) {
  const Scenario scenario = load_scenario(options);
  // The folder is named after the scenario's file, so that a copy of it, whatever its
  // "name", writes beside the original rather than over it.
  const std::string file_name = fs::path(scenario.file).stem().string();
  RenderDriver render(
      render_target(scenario.name,
                    output_name(file_name, run_panel(options, &scenario), options.window.window),
                    options),
      options, &scenario, progress);
  ScenarioInput input(scenario);
  render.open(input);

  const int frame_count = options.frame_count(scenario.frame_rate, scenario.duration);
  const double seconds = options.seconds.value_or(scenario.duration);
  if (seconds > scenario.duration) {
    progress << scenario.name << ": the scenario ends at " << scenario.duration
             << " s; its last values hold to " << seconds << " s\n";
  }
  const std::multimap<int, const SheetMoment*> moments =
      sheet_frames(scenario, seconds, frame_count);
  return render.play(
      {.frames = frame_count, .png_every = options.png_every.value_or(scenario.png_every)},
      [&](int frame, const std::vector<cycle::GaugeFrame>&) {
        FrameNotes notes;
        const auto [first, last] = moments.equal_range(frame);
        for (auto it = first; it != last; ++it) {
          notes.shots.push_back({scenario.frame_time(frame), it->second->caption});
        }
        return notes;
      });
}

}  // namespace run
