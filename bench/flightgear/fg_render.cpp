#include "fg_render.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/host/sim_state.h"
#include "bench/run/output_name.h"
#include "fg_conversions.h"
#include "fg_feed.h"
#include "fg_live.h"
#include "fg_mapping.h"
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
constexpr const char* kInputsFile = "inputs.csv";

std::string run_name(const FgRenderOptions& options) {
  if (!options.name.empty()) return options.name;
  if (options.replay) return fs::path(*options.replay).stem().string();
  return "flightgear";
}

// The output folder's name: --name as given; else the run's name, with the panel's aircraft
// and the --window after it.
std::string folder_name(const FgRenderOptions& options, const std::string& name) {
  if (!options.name.empty()) return name;
  return run::output_name(name, run::run_panel(options, nullptr), options.window.window);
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

// The packets a render plays and the feed they go to: a live FlightGear's ports as every live
// front end opens them, or a recording, whose feed sends nothing.
class RenderPackets {
 public:
  explicit RenderPackets(const FgRenderOptions& options)
      : live_(options.listen ? std::make_unique<FgLivePorts>(options) : nullptr),
        recording_(options.replay ? std::make_unique<ReplaySource>(*options.replay) : nullptr) {}

  DatagramSource& source() {
    if (live_) return live_->source();
    return *recording_;
  }
  FgFeed& feed() { return live_ ? live_->feed() : recording_feed_; }
  const ReplaySource* recording() const { return recording_.get(); }

 private:
  std::unique_ptr<FgLivePorts> live_;
  std::unique_ptr<ReplaySource> recording_;
  FgFeed recording_feed_{nullptr};
};

// With --until-answered: the clicks are done and FlightGear has answered every knob setting
// they made (none is awaited, none was given up).
bool knobs_answered(const FgRenderOptions& options, bool clicks_done, const FgFeed& feed) {
  // A single setting given up keeps this false while it is counted, so such a run goes on to its
  // full length instead of ending as answered.
  return options.until_answered && clicks_done && feed.settings_awaited() == 0 &&
         feed.settings_unanswered() == 0;
}

// A click on a gauge the window lacks is refused before the folder is touched.
void check_clicks(const FgRenderOptions& options, const run::PanelRun& run) {
  for (const TimedClick& click : options.clicks) {
    if (!run.placed(click.gauge)) {
      throw std::runtime_error(click_option(click) + ": click on gauge \"" + click.gauge +
                               "\", which is not in this window");
    }
  }
}

// Starts the packets once the stream has (see wait_for_start), and the recording of them.
StreamStart start_stream(const FgRenderOptions& options, RenderPackets& packets,
                         PacketTimeline& timeline, std::unique_ptr<RecordingWriter>& record,
                         std::ostream& progress) {
  const StreamStart started = wait_for_start(packets.source(), packets.feed().link(),
                                             {options.steady, options.wait}, progress);
  if (options.record) {
    record = std::make_unique<RecordingWriter>(
        *options.record, "FlightGear's corvane-out stream, as corvane-bench received it");
    record->add(0.0, started.bytes);
  }
  timeline.begin(started.at, record.get());
  return started;
}

// What the packets gave and the knobs got back.
void count_link(const FgFeed& feed, FgRenderResult& result) {
  result.datagrams = feed.link().counts().datagrams;
  result.packets = feed.link().counts().accepted;
  result.refused = feed.link().counts().malformed + feed.link().counts().out_of_order;
  result.round_trips = feed.round_trips();
  // A setting still awaited when the run ends went unanswered within it.
  result.settings_unanswered = feed.settings_unanswered() + feed.settings_awaited();
  result.last_problem = feed.link().last_problem();
}

}  // namespace

FgRenderResult run_flightgear_render(const FgRenderOptions& options, std::ostream& progress) {
  if (options.listen.has_value() == options.replay.has_value()) {
    throw std::invalid_argument("a FlightGear render takes either a port or a recording");
  }
  const std::string name = run_name(options);
  run::RenderDriver render(run::render_target(name, folder_name(options, name), options), options,
                           nullptr, progress);
  check_clicks(options, render.run());
  RenderPackets packets(options);
  FgFeed& feed = packets.feed();
  PacketTimeline timeline(packets.source(), feed, options.clicks);
  render.open(timeline);

  std::unique_ptr<RecordingWriter> record;
  const StreamStart started = start_stream(options, packets, timeline, record, progress);
  // A live run is as long as its --seconds; a replay, by default, to the recording's end.
  const int frames = options.frame_count(
      kPanelFrameRate,
      packets.recording() ? packets.recording()->last_arrival() - started.at : 0.0);

  InputsCsv inputs((render.out() / kInputsFile).string());
  FgRenderResult result;
  result.waited = started.at;
  result.steady = started.steady;
  run::PanelRun& run = render.run();
  const auto hook = [&](int frame, const std::vector<GaugeFrame>& gauges) {
    const double time = timeline.time_of(frame);
    const double now = timeline.now_of(frame);
    // What the module was given: the cycle reads the simulator and leaves it as it was.
    const LinkState state = feed.link().state(now);
    inputs.row(frame, time, sim_time(feed), state, run.sim());
    if (state == LinkState::kLost) ++result.frames_lost;
    // The card against FlightGear's heading while the HSI has power to follow it.
    if (const std::optional<double> card = hsi_card_heading(run.host(), gauges, kCardGauge);
        card && feed.link().newest() && power_switch((*feed.link().newest())[FgField::kBusVolts])) {
      result.largest_heading_difference =
          std::max(result.largest_heading_difference,
                   degrees_apart(*card, (*feed.link().newest())[FgField::kHeading]));
    }
    run::FrameNotes notes;
    notes.last = knobs_answered(options, timeline.clicks_done(), feed);
    result.ended_early = notes.last && frame + 1 < frames;
    if (frames < kSheetMoments || frame % (frames / kSheetMoments) == 0 || result.ended_early) {
      notes.shots.push_back({time, caption(feed, now, run.sim())});
    }
    return notes;
  };
  const run::FramePlan plan{.frames = frames,
                            .png_every = options.png_every.value_or(1),
                            .may_end_sooner = options.until_answered,
                            .from = packets.source().description()};
  static_cast<run::RenderResult&>(result) = render.play(plan, hook);
  inputs.finish();
  if (record) record->finish();

  count_link(feed, result);
  result.ended_at = result.frames_rendered / kPanelFrameRate;
  result.inputs = (render.out() / kInputsFile).string();
  return result;
}

}  // namespace flightgear
