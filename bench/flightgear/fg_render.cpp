/*
 * Runs the panel against one stream of FlightGear packets and writes out what was drawn. The
 * source delivers datagrams, the timeline passes them to the feed and applies the clicks, and the
 * panel run asks the timeline for its input at each frame. Each finished frame goes to the frame
 * writer, which also serves the contact sheet and the progress line, while a CSV row notes the
 * inputs. The order matters: the panel is opened before the stream's start is awaited, and the
 * writer is finished before the sheet is written.
 */
#include "fg_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/output/contact_sheet.h"
#include "bench/project_paths.h"
#include "bench/run/frame_writer.h"
#include "bench/run/output_name.h"
#include "bench/run/panel_run.h"
#include "bench/run/render_output.h"
#include "bench/run/render_progress.h"
#include "fg_conversions.h"
#include "fg_feed.h"
#include "fg_mapping.h"
#include "fg_packet_timeline.h"
#include "fg_source.h"
#include "hsi_card_reading.h"
#include "inputs_csv.h"
#include "module/tokens.h"

using cycle::GaugeFrame;
using host::SimState;
using run::kPanelFrameRate;

namespace flightgear {

namespace {

namespace fs = std::filesystem;

constexpr int kSheetMoments = 6;
constexpr const char* kCardGauge = "hsi1";  // whose card is held against the heading

std::string run_name(const FgRenderOptions& options) {
  if (!options.name.empty()) return options.name;
  if (options.replay) return fs::path(*options.replay).stem().string();
  return "flightgear";
}

// Before the first good packet newest() is null, and the time then reads as 0.
double sim_time(const FgFeed& feed) {
  return feed.link().newest() ? (*feed.link().newest())[FgField::kSimTime] : 0.0;
}

std::string caption(const FgFeed& feed, double now, SimState& sim) {
  char text[96];
  std::snprintf(text, sizeof text, "sim %.1f s  HDG %03.0f  %s", sim_time(feed),
                sim.token(token::kHeading), link_state_name(feed.link().state(now)));
  return text;
}

// Relies on exactly one of replay and listen being set, which run_flightgear_render checks first;
// otherwise listen would be dereferenced while empty.
std::unique_ptr<DatagramSource> open_source(const FgRenderOptions& options) {
  if (options.replay) return std::make_unique<ReplaySource>(*options.replay);
  return std::make_unique<LiveSource>(parse_udp_endpoint(*options.listen, "127.0.0.1"));
}

// With --until-answered: the clicks are done and FlightGear has answered every knob setting
// they made (none is awaited, none was given up).
bool knobs_answered(const FgRenderOptions& options, bool clicks_done, const FgFeed& feed) {
  // A single setting given up keeps this false while it is counted, so such a run goes on to its
  // full length instead of ending as answered.
  return options.until_answered && clicks_done && feed.settings_awaited() == 0 &&
         feed.settings_unanswered() == 0;
}

// A live run is as long as its --seconds; a replay, by default, to the recording's end.
int frame_count(const FgRenderOptions& options, const DatagramSource& source, double start) {
  // The recording's length counts from the start packet: with the last arrival at 42 s and the
  // start at 2 s, 40 s are left to play. A live source has no end to offer and passes 0.
  const auto* replay = dynamic_cast<const ReplaySource*>(&source);
  return options.frame_count(kPanelFrameRate, replay ? replay->last_arrival() - start : 0.0);
}

}  // namespace

FgRenderResult run_flightgear_render(const FgRenderOptions& options, std::ostream& progress) {
  // The two are equal when both or neither are given, so one comparison refuses both cases.
  if (options.listen.has_value() == options.replay.has_value()) {
    throw std::invalid_argument("a FlightGear render takes either a port or a recording");
  }
  const std::string name = run_name(options);
  // An explicit out directory wins, then the plain name under the render directory; only a
  // defaulted name is extended with the panel and window.
  const fs::path out =
      options.out.empty()
          ? project::render_dir(options.name.empty()
                                    ? run::output_name(name, run::run_panel(options, nullptr),
                                                       options.window.window)
                                    : name)
          : fs::path(options.out);
  progress << name << ": writing into " << out.string() << "\n";
  run::PanelRun run(options, nullptr, progress);
  // Checked before any socket is opened or directory made, so a click on an absent gauge fails at
  // once and not after the wait for FlightGear.
  for (const TimedClick& click : options.clicks) {
    if (!run.placed(click.gauge)) {
      throw std::runtime_error(click_option(click) + ": click on gauge \"" + click.gauge +
                               "\", which is not in this window");
    }
  }

  // Declared before the feed, whose callback refers to this variable: locals are destroyed in
  // reverse order, so the sender outlives the feed. Without --flightgear-send the feed gets an
  // empty function.
  std::unique_ptr<UdpSender> sender;
  if (options.send)
    sender = std::make_unique<UdpSender>(parse_udp_endpoint(*options.send, "127.0.0.1"));
  FgFeed feed(sender ? std::function<bool(const std::string&)>(
                           [&](const std::string& d) { return sender->send(d); })
                     : nullptr);
  std::unique_ptr<DatagramSource> source = open_source(options);
  // Packets from another machine pass the receiver's host check only once that machine is added
  // here, so a remote FlightGear needs --flightgear-send as well.
  if (auto* live = dynamic_cast<LiveSource*>(source.get()); live && sender) {
    live->receiver().trust(sender->remote().address.sin_addr);
  }

  fs::create_directories(out);
  run::clear_old_frames(out);

  PacketTimeline timeline(*source, feed, options.clicks);
  // Opening comes before the wait, so the time it takes does not fall between the start packet and
  // the first frame.
  run.open(&timeline);

  const StreamStart started =
      wait_for_start(*source, feed.link(), {options.steady, options.wait}, progress);
  std::unique_ptr<RecordingWriter> record;
  if (options.record) {
    record = std::make_unique<RecordingWriter>(
        *options.record, "FlightGear's corvane-out stream, as corvane-bench received it");
    // The start packet was already taken from the source during the wait, before the timeline had
    // the recorder, so it is written here, as arrival 0.
    record->add(0.0, started.bytes);
  }
  timeline.begin(started.at, record.get());
  const int frames = frame_count(options, *source, started.at);
  progress << name << ": " << (options.until_answered ? "at most " : "") << frames << " frames at "
           << kPanelFrameRate << " per second from " << source->description() << ", panel "
           << run.panel().file << ", module " << run.module_description() << "\n";

  InputsCsv inputs((out / "inputs.csv").string());
  output::ContactSheet sheet(name, run::kSheetThumbnailWidth);
  run::RenderProgress bar(progress, frames, options.progress_on_terminal);
  run::FrameWriter writer(run.layout(), run.picture_maker(), options.jobs, sheet, bar);
  FgRenderResult result;
  result.waited = started.at;
  result.steady = started.steady;

  for (int frame = 0; frame < frames; ++frame) {
    // Both times are read before run_frame hands control to the timeline, so the CSV row, link
    // state and caption share the time at which this frame began.
    const double time = timeline.time();
    const double now = timeline.now();
    const std::vector<GaugeFrame>& drawn = run.run_frame();
    // What the module was given: the cycle reads the simulator and leaves it as it was.
    const LinkState state = feed.link().state(now);
    inputs.row(frame, time, sim_time(feed), state, run.sim());
    if (state == LinkState::kLost) ++result.frames_lost;

    // The card against FlightGear's heading while the HSI has power to follow it.
    if (const std::optional<double> card = hsi_card_heading(run.host(), drawn, kCardGauge);
        card && feed.link().newest() && power_switch((*feed.link().newest())[FgField::kBusVolts])) {
      // Keeps the worst difference of the run; it stays 0 when no frame had a card reading, a
      // packet and bus power together.
      result.largest_heading_difference =
          std::max(result.largest_heading_difference,
                   degrees_apart(*card, (*feed.link().newest())[FgField::kHeading]));
    }

    const bool answered = knobs_answered(options, timeline.clicks_done(), feed);
    // Answers that arrive on the last planned frame do not count as early: of 180 frames, frame 99
    // ends the run early with 100 drawn, but frame 179 does not.
    result.ended_early = answered && frame + 1 < frames;

    run::FrameUse use;
    if (options.writes_png(frame)) {
      use.png_file = run::frame_file(out, frame);
      ++result.frames_written;
    }
    // The first test also guards the division: with fewer than 6 frames the step would be 0. For
    // 720 frames the step is 120, giving shots at 0, 120 and so on to 600; for 20 it is 3, giving
    // seven. An early end adds its last frame.
    if (frames < kSheetMoments || frame % (frames / kSheetMoments) == 0 || result.ended_early) {
      use.shots.push_back({time, caption(feed, now, run.sim())});
    }
    writer.submit(drawn, run.light(), std::move(use));
    ++result.frames;
    if (result.ended_early) break;
  }
  // The writer holds references to the sheet and the progress line, so it has to finish before
  // either is used below.
  writer.finish();
  if (result.ended_early) bar.ended(result.frames);
  run.close();
  inputs.finish();
  if (record) record->finish();

  result.datagrams = feed.link().counts().datagrams;
  result.packets = feed.link().counts().accepted;
  result.refused = feed.link().counts().malformed + feed.link().counts().out_of_order;
  result.round_trips = feed.round_trips();
  // A setting still awaited when the run ends went unanswered within it.
  result.settings_unanswered = feed.settings_unanswered() + feed.settings_awaited();
  result.last_problem = feed.link().last_problem();
  // Uses the frames drawn, not those planned: 90 frames at 18 per second end at 5.0 s.
  result.ended_at = result.frames / kPanelFrameRate;
  result.frame_pattern = (out / run::kFramePattern).string();
  result.inputs = (out / "inputs.csv").string();
  result.sound_track = (out / "clicks.wav").string();
  // The frames drawn also set the sound track's length, so it matches the pictures after an early
  // end.
  result.sounds =
      run::write_sound_track(run.sounds(), result.frames, kPanelFrameRate, result.sound_track);
  result.sheet = (out / "sheet.png").string();
  sheet.write(result.sheet);
  return result;
}

}  // namespace flightgear
