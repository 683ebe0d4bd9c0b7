#include "render_job.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "bench/frame/mouse_table.h"
#include "bench/frame/panel_cycle.h"
#include "bench/host/host_session.h"
#include "bench/layout/panel_layout.h"
#include "bench/host/module_file.h"
#include "bench/output/contact_sheet.h"
#include "bench/project_paths.h"
#include "bench/scenario/scenario_player.h"
#include "bench/scenario/scenario_reader.h"
#include "builtin_scenario.h"
#include "frame_writer.h"
#include "picture_choice.h"
#include "render_output.h"
#include "render_progress.h"
#include "sound_capture.h"

using frame::hit_mouse_table;
using frame::MouseHit;
using frame::PanelCycle;
using frame::perform_click;
using host::HostSession;
using layout::PanelLayout;
using layout::PlacedGauge;
using render::PictureSource;
using scenario::Event;
using scenario::Scenario;
using scenario::SheetMoment;

namespace run {

namespace {

namespace fs = std::filesystem;

Scenario load_scenario(const RenderOptions& options) {
  if (options.scenario) return scenario::read_scenario(*options.scenario);
  return scenario::parse_scenario(builtin_scenario_text(), kBuiltinScenarioName);
}

// The scenario's panel is named relative to the scenario file; the built-in scenario's
// relative to the checkout's scenarios/, where it lives.
PanelChoice scenario_panel(const RenderOptions& options, const Scenario& scenario) {
  const fs::path scenario_dir =
      options.scenario ? fs::path(*options.scenario).parent_path() : project::scenario_dir();
  return choose_panel(options.panel, scenario.panel, scenario_dir);
}

// The placed gauge a click names; null for one the window lacks (checked before the run).
const PlacedGauge* clicked_gauge(const PanelLayout& layout, const Event& event) {
  for (const PlacedGauge& g : layout.gauges) {
    if (g.name == event.click.gauge) return &g;
  }
  return nullptr;
}

}  // namespace

RenderResult run_render(const RenderOptions& options, std::ostream& progress) {
  const Scenario scenario = load_scenario(options);
  const PanelChoice panel = scenario_panel(options, scenario);
  const std::string& panel_file = panel.file;

  SoundCapture sounds;  // before the module: it records every sound the module plays
  HostSession session(host::open_module_file(options.module));
  const std::unique_ptr<PictureSource> pictures =
      choose_pictures(session.module(), options.pictures);
  const PanelLayout layout =
      place_module_gauges(panel_file, options.window, session, *pictures, progress);
  for (const std::string& warning : check_scenario_clicks(scenario, layout, panel.scenario_own)) {
    progress << warning << "\n";
  }

  const fs::path out =
      options.out.empty() ? project::render_dir(scenario.name) : fs::path(options.out);
  fs::create_directories(out);
  clear_old_frames(out);

  std::vector<std::string> names;
  for (const PlacedGauge& g : layout.gauges) names.push_back(g.name);
  scenario::ScenarioPlayer player(scenario, session.state());
  player.start();
  PanelCycle cycle(session, names);
  cycle.open();

  const int frame_count = scenario.frame_count();
  std::multimap<int, const SheetMoment*> sheet_frames;
  for (const SheetMoment& moment : scenario.sheet) {
    const int frame =
        std::min(frame_count - 1, int(std::lround(moment.time * scenario.frame_rate)));
    sheet_frames.emplace(frame, &moment);
  }
  output::ContactSheet sheet(scenario.name, kSheetThumbnailWidth);
  RenderProgress bar(progress, frame_count, options.progress_on_terminal);
  FrameWriter frames(
      layout, [&] { return choose_pictures(session.module(), options.pictures); }, options.jobs,
      sheet, bar);
  RenderResult result;

  progress << scenario.name << ": " << frame_count << " frames at " << scenario.frame_rate
           << " per second, panel " << panel_file << ", module " << session.module().description()
           << "\n";
  for (int frame = 0; frame < frame_count; ++frame) {
    sounds.set_frame(frame);
    for (const Event* click : player.advance_to(frame)) {
      const PlacedGauge* g = clicked_gauge(layout, *click);
      if (!g) continue;
      const MouseHit hit = hit_mouse_table(g->gauge->mouse_table, click->click.x, click->click.y);
      if (!perform_click(session, hit)) {
        progress << scenario.file << ":" << click->line << ": click at (" << click->click.x << ","
                 << click->click.y << ") on " << g->name << " reaches no handler\n";
      }
    }
    FrameUse use;
    if (frame % scenario.png_every == 0) {
      use.png_file = frame_file(out, frame);
      ++result.frames_written;
    }
    const auto [first, last] = sheet_frames.equal_range(frame);
    for (auto it = first; it != last; ++it) {
      use.shots.push_back({scenario.frame_time(frame), it->second->caption});
    }
    frames.submit(cycle.frame(), player.light(), std::move(use));
    ++result.frames_rendered;
  }
  frames.finish();
  cycle.close();

  result.frame_pattern = (out / kFramePattern).string();
  result.sound_track = (out / "clicks.wav").string();
  result.sounds = write_sound_track(sounds, frame_count, scenario.frame_rate, result.sound_track);
  if (sheet.size() > 0) {
    result.sheet = (out / "sheet.png").string();
    sheet.write(result.sheet);
  }
  return result;
}

}  // namespace run
