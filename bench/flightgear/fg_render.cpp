#include "fg_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/frame/mouse_table.h"
#include "bench/frame/panel_cycle.h"
#include "bench/host/host_session.h"
#include "bench/layout/panel_layout.h"
#include "bench/host/module_file.h"
#include "bench/output/contact_sheet.h"
#include "bench/output/png_file.h"
#include "bench/project_paths.h"
#include "bench/render/panel_renderer.h"
#include "bench/run/picture_choice.h"
#include "bench/run/render_output.h"
#include "bench/run/render_progress.h"
#include "bench/run/sound_capture.h"
#include "bench/scenario/sim_keys.h"
#include "fg_conversions.h"
#include "fg_feed.h"
#include "fg_mapping.h"
#include "fg_source.h"
#include "fg_steady_link.h"
#include "hsi_card_reading.h"
#include "inputs_csv.h"
#include "module/tokens.h"

using frame::GaugeFrame;
using frame::hit_mouse_table;
using frame::PanelCycle;
using frame::perform_click;
using host::HostSession;
using host::SimState;
using layout::PanelLayout;
using layout::PlacedGauge;

namespace flightgear {

namespace {

namespace fs = std::filesystem;

constexpr double kFrameRate = 18.0;  // FS2000's panel rate
constexpr double kWaitStep = 0.05;   // seconds between looks while waiting
constexpr int kSheetMoments = 6;
constexpr const char* kCardGauge = "hsi1";  // whose card is held against the heading

std::string run_name(const FgRenderOptions& options) {
  if (!options.name.empty()) return options.name;
  if (options.replay) return fs::path(*options.replay).stem().string();
  return "flightgear";
}

// Feeds what the source has by `time` to the link, and from the first good packet on to
// the recording; true when a good packet is among it.
bool take(DatagramSource& source, double time, FgFeed& feed, RecordingWriter* record,
          double record_start) {
  bool good = false;
  for (const TimedDatagram& d : source.until(time)) {
    good |= feed.link().receive(d.bytes, d.arrival);
    if (record && feed.link().newest()) record->add(d.arrival - record_start, d.bytes);
  }
  return good;
}

const PlacedGauge& placed(const PanelLayout& layout, const std::string& gauge) {
  for (const PlacedGauge& g : layout.gauges) {
    if (g.name == gauge) return g;
  }
  throw std::runtime_error("click on gauge \"" + gauge + "\", which is not on the panel");
}

double sim_time(const FgFeed& feed) {
  return feed.link().newest() ? (*feed.link().newest())[FgField::kSimTime] : 0.0;
}

std::string caption(const FgFeed& feed, double now, SimState& sim) {
  char text[96];
  std::snprintf(text, sizeof text, "sim %.1f s  HDG %03.0f  %s", sim_time(feed),
                sim.token(token::kHeading), link_state_name(feed.link().state(now)));
  return text;
}

std::unique_ptr<DatagramSource> open_source(const FgRenderOptions& options) {
  if (options.replay) return std::make_unique<ReplaySource>(*options.replay);
  return std::make_unique<LiveSource>(parse_udp_endpoint(*options.listen, "127.0.0.1"));
}

struct Start {
  double at;          // on the source's clock
  std::string bytes;  // the packet in force then
  bool steady;        // the stream was steady for the time asked
};

// Waits for the start: the first good packet or, with --steady, the packet by which the stream
// has been steady that long; live up to the wait, a recording to its end. A stream that is
// not steady by then starts all the same: slowness is FlightGear's, not a fault.
Start wait_for_start(DatagramSource& source, FgFeed& feed, const FgRenderOptions& options,
                     std::ostream& progress) {
  if (!options.replay) progress << "waiting for FlightGear on " << source.description() << "\n";
  SteadyLink steadiness;
  std::optional<TimedDatagram> newest;
  for (double t = 0.0;; t += kWaitStep) {
    std::optional<Start> start;
    for (TimedDatagram& d : source.until(t)) {
      if (!feed.link().receive(d.bytes, d.arrival)) continue;
      steadiness.packet(sim_time(feed), d.arrival);
      if (!start && steadiness.steady_for() >= options.steady.value_or(0.0)) {
        start = Start{d.arrival, d.bytes, true};
      }
      newest = std::move(d);
    }
    if (start) return *start;
    const bool waited_out = source.ended(t) || (!options.replay && t > options.wait);
    if (!waited_out) continue;
    if (newest) {
      progress << source.description() << ": not steady for " << *options.steady
               << " s within the wait, starting all the same\n";
      return Start{std::max(t, newest->arrival), newest->bytes, false};
    }
    if (source.ended(t)) {
      throw std::runtime_error(
          no_good_packet_in_recording(*options.replay, feed.link().last_problem()));
    }
    throw std::runtime_error("no packet from FlightGear on " + source.description() + " within " +
                             std::to_string(int(options.wait)) + " s");
  }
}

// With --until-answered: the clicks are done and FlightGear has answered every knob setting
// they made (none is awaited, none was given up).
bool knobs_answered(const FgRenderOptions& options, bool clicks_done, const FgFeed& feed) {
  return options.until_answered && clicks_done && feed.settings_awaited() == 0 &&
         feed.settings_unanswered() == 0;
}

int frame_count(const FgRenderOptions& options, const DatagramSource& source, double start) {
  double seconds = options.seconds.value_or(0.0);
  if (!options.seconds) {
    const auto* replay = dynamic_cast<const ReplaySource*>(&source);
    seconds = replay->last_arrival() - start;
  }
  return std::max(1, int(std::lround(seconds * kFrameRate)));
}

}  // namespace

FgRenderResult run_flightgear_render(const FgRenderOptions& options, std::ostream& progress) {
  if (options.listen.has_value() == options.replay.has_value()) {
    throw std::invalid_argument("a FlightGear render takes either a port or a recording");
  }
  const std::string name = run_name(options);
  const std::string panel_file = run::choose_panel(options.panel, std::nullopt, {}).file;

  run::SoundCapture sounds;  // before the module: it records every sound the module plays
  HostSession session(host::open_module_file(options.module));
  const std::unique_ptr<render::PictureSource> pictures =
      run::choose_pictures(session.module(), options.pictures);
  const PanelLayout layout =
      run::place_module_gauges(panel_file, options.window, session, *pictures, progress);
  for (const TimedClick& click : options.clicks) placed(layout, click.gauge);

  std::unique_ptr<UdpSender> sender;
  if (options.send)
    sender = std::make_unique<UdpSender>(parse_udp_endpoint(*options.send, "127.0.0.1"));
  FgFeed feed(sender ? std::function<bool(const std::string&)>(
                           [&](const std::string& d) { return sender->send(d); })
                     : nullptr);
  std::unique_ptr<DatagramSource> source = open_source(options);
  if (auto* live = dynamic_cast<LiveSource*>(source.get()); live && sender) {
    live->receiver().trust(sender->remote().address.sin_addr);
  }

  const fs::path out = options.out.empty() ? project::render_dir(name) : fs::path(options.out);
  fs::create_directories(out);
  run::clear_old_frames(out);

  // The panel's other modules publish every cockpit variable; FlightGear's packets set them.
  publish_cockpit_at_zero(session.state());
  std::vector<std::string> names;
  for (const PlacedGauge& g : layout.gauges) names.push_back(g.name);
  PanelCycle cycle(session, names);
  cycle.open();

  const Start started = wait_for_start(*source, feed, options, progress);
  const double start = started.at;
  std::unique_ptr<RecordingWriter> record;
  if (options.record) {
    record = std::make_unique<RecordingWriter>(
        *options.record, "FlightGear's corvane-out stream, as corvane-bench received it");
    record->add(0.0, started.bytes);
  }
  const int frames = frame_count(options, *source, start);
  progress << name << ": " << (options.until_answered ? "at most " : "") << frames << " frames at "
           << kFrameRate << " per second from " << source->description() << ", panel " << panel_file
           << ", module " << session.module().description() << "\n";

  InputsCsv inputs((out / "inputs.csv").string());
  output::ContactSheet sheet(name, run::kSheetThumbnailWidth);
  run::PanelSurface panel(layout);
  render::GaugeRenderer renderer(*pictures);
  run::RenderProgress bar(progress, frames, options.progress_on_terminal);
  FgRenderResult result;
  result.waited = start;
  result.steady = started.steady;
  size_t next_click = 0;
  std::vector<TimedClick> clicks = options.clicks;
  std::stable_sort(clicks.begin(), clicks.end(),
                   [](const TimedClick& a, const TimedClick& b) { return a.time < b.time; });

  for (int frame = 0; frame < frames; ++frame) {
    const double time = frame / kFrameRate;
    const double now = start + time;
    sounds.set_frame(frame);
    if (frame > 0) take(*source, now, feed, record.get(), start);
    feed.apply(session.state(), now);
    const render::PanelLight light =
        feed.link().newest() ? fg_panel_light(*feed.link().newest()) : render::PanelLight::kDay;
    for (; next_click < clicks.size() && clicks[next_click].time <= time + 1e-9; ++next_click) {
      const TimedClick& click = clicks[next_click];
      const PlacedGauge& g = placed(layout, click.gauge);
      if (!perform_click(session, hit_mouse_table(g.gauge->mouse_table, click.x, click.y))) {
        progress << "click at (" << click.x << "," << click.y << ") on " << g.name
                 << " reaches no handler\n";
      }
    }
    const LinkState state = feed.link().state(now);
    inputs.row(frame, time, sim_time(feed), state, session.state());
    const std::vector<GaugeFrame>& drawn = cycle.frame();
    feed.after_frame(session.state(), now);
    if (state == LinkState::kLost) ++result.frames_lost;

    // The card against FlightGear's heading while the HSI has power to follow it.
    if (const std::optional<double> card = hsi_card_heading(session, drawn, kCardGauge);
        card && feed.link().newest() && power_switch((*feed.link().newest())[FgField::kBusVolts])) {
      result.largest_heading_difference =
          std::max(result.largest_heading_difference,
                   degrees_apart(*card, (*feed.link().newest())[FgField::kHeading]));
    }

    const bool answered = knobs_answered(options, next_click == clicks.size(), feed);
    result.ended_early = answered && frame + 1 < frames;

    render::draw_panel(panel.cr, layout, drawn, renderer, light);
    cairo_surface_flush(panel.surface);
    if (frame % options.png_every == 0) {
      output::write_png(panel.surface, run::frame_file(out, frame));
      ++result.frames_written;
    }
    if (frames < kSheetMoments || frame % (frames / kSheetMoments) == 0 || result.ended_early) {
      sheet.add(panel.surface, time, caption(feed, now, session.state()));
    }
    ++result.frames;
    if (result.ended_early) {
      bar.ended(frame + 1);
      break;
    }
    bar.frame(frame + 1);
  }
  cycle.close();
  inputs.finish();
  if (record) record->finish();

  result.datagrams = feed.link().counts().datagrams;
  result.packets = feed.link().counts().accepted;
  result.refused = feed.link().counts().malformed + feed.link().counts().out_of_order;
  result.round_trips = feed.round_trips();
  // A setting still awaited when the run ends went unanswered within it.
  result.settings_unanswered = feed.settings_unanswered() + feed.settings_awaited();
  result.last_problem = feed.link().last_problem();
  result.ended_at = result.frames / kFrameRate;
  result.frame_pattern = (out / run::kFramePattern).string();
  result.inputs = (out / "inputs.csv").string();
  result.sound_track = (out / "clicks.wav").string();
  result.sounds = run::write_sound_track(sounds, result.frames, kFrameRate, result.sound_track);
  result.sheet = (out / "sheet.png").string();
  sheet.write(result.sheet);
  return result;
}

}  // namespace flightgear
