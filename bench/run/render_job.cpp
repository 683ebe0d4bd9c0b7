#include "render_job.h"

#include <cairo.h>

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
#include "bench/module_file.h"
#include "bench/output/contact_sheet.h"
#include "bench/output/png_file.h"
#include "bench/render/panel_renderer.h"
#include "bench/scenario/scenario_player.h"
#include "bench/scenario/scenario_reader.h"
#include "builtin_scenario.h"
#include "picture_choice.h"
#include "render_output.h"
#include "sound_capture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMainWindow = "Window00";  // the panel window the bench draws

Scenario load_scenario(const RenderOptions& options) {
  if (options.scenario) return read_scenario(*options.scenario);
  return parse_scenario(builtin_scenario_text(), kBuiltinScenarioName);
}

// The scenario's panel is named relative to the scenario file; the built-in scenario's
// relative to the source tree, where scenarios/ lives.
std::string panel_path(const RenderOptions& options, const Scenario& scenario) {
  if (options.panel) return *options.panel;
  const fs::path base = options.scenario ? fs::path(*options.scenario).parent_path()
                                         : fs::path(CORVANE_SOURCE_DIR) / "scenarios";
  if (scenario.panel) return (base / *scenario.panel).lexically_normal().string();
  return (fs::path(CORVANE_SOURCE_DIR) / "panels" / "panel.cfg").string();
}

size_t gauge_index(const PanelLayout& layout, const Scenario& scenario, const Event& event) {
  for (size_t i = 0; i < layout.gauges.size(); ++i) {
    if (layout.gauges[i].name == event.click.gauge) return i;
  }
  throw std::runtime_error(scenario.file + ":" + std::to_string(event.line) + ": click on gauge \"" +
                           event.click.gauge + "\", which is not on the panel");
}

}  // namespace

RenderResult run_render(const RenderOptions& options, std::ostream& progress) {
  const Scenario scenario = load_scenario(options);
  const std::string panel_file = panel_path(options, scenario);

  SoundCapture sounds;  // before the module: it records every sound the module plays
  HostSession session(open_module_file(options.module));
  const std::unique_ptr<PictureSource> pictures = choose_pictures(session.module(), options.pictures);
  const PanelLayout layout =
      place_module_gauges(panel_file, kMainWindow, session, *pictures, progress);

  const fs::path out = options.out.empty()
                           ? fs::path(CORVANE_SOURCE_DIR) / "build" / "render" / scenario.name
                           : fs::path(options.out);
  fs::create_directories(out);
  clear_old_frames(out);

  std::vector<std::string> names;
  for (const PlacedGauge& g : layout.gauges) names.push_back(g.name);
  ScenarioPlayer player(scenario, session.state());
  player.start();
  PanelCycle cycle(session, names);
  cycle.open();

  const int frame_count = scenario.frame_count();
  std::multimap<int, const SheetMoment*> sheet_frames;
  for (const SheetMoment& moment : scenario.sheet) {
    const int frame = std::min(frame_count - 1, int(std::lround(moment.time * scenario.frame_rate)));
    sheet_frames.emplace(frame, &moment);
  }
  ContactSheet sheet(scenario.name, kSheetThumbnailWidth);
  PanelSurface panel(layout);
  GaugeRenderer renderer(*pictures);
  RenderProgress bar(progress, frame_count);
  RenderResult result;

  progress << scenario.name << ": " << frame_count << " frames at " << scenario.frame_rate
           << " per second, panel " << panel_file << ", module " << session.module().description()
           << "\n";
  for (int frame = 0; frame < frame_count; ++frame) {
    sounds.set_frame(frame);
    for (const Event* click : player.advance_to(frame)) {
      const PlacedGauge& g = layout.gauges[gauge_index(layout, scenario, *click)];
      const MouseHit hit = hit_mouse_table(g.gauge->mouse_table, click->click.x, click->click.y);
      if (!perform_click(hit)) {
        progress << scenario.file << ":" << click->line << ": click at (" << click->click.x << ","
                 << click->click.y << ") on " << g.name << " reaches no handler\n";
      }
    }
    draw_panel(panel.cr, layout, cycle.frame(), renderer, player.light());
    cairo_surface_flush(panel.surface);
    if (frame % scenario.png_every == 0) {
      write_png(panel.surface, frame_file(out, frame));
      ++result.frames_written;
    }
    const auto [first, last] = sheet_frames.equal_range(frame);
    for (auto it = first; it != last; ++it) {
      sheet.add(panel.surface, scenario.frame_time(frame), it->second->caption);
    }
    ++result.frames_rendered;
    bar.frame(frame + 1);
  }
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
