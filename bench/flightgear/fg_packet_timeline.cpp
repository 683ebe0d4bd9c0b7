/*
 * Plays a datagram source against a frame counter. wait_for_start feeds the link until it finds a
 * start, begin makes that moment time zero, and before_frame and after_frame then enclose each
 * frame's cycle. Time comes from the counter alone, so now() stands still within a frame and moves
 * on in after_frame. The feed's link holds the newest packet, which light() reads.
 */
#include "fg_packet_timeline.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "bench/frame_count.h"
#include "fg_mapping.h"
#include "fg_no_packet.h"
#include "fg_steady_link.h"

namespace flightgear {

namespace {

constexpr double kWaitStep = 0.05;  // seconds between looks while waiting

double sim_time(const FgLink& link) {
  return link.newest() ? (*link.newest())[FgField::kSimTime] : 0.0;
}

}  // namespace

// %g drops trailing zeros, so a time of 2.50 reads "2.5".
std::string click_option(const TimedClick& click) {
  char time[32];
  std::snprintf(time, sizeof time, "%g", click.time);
  return std::string("--click ") + time + "," + click.gauge + "," + std::to_string(click.x) + "," +
         std::to_string(click.y);
}

StreamStart wait_for_start(DatagramSource& source, FgLink& link, const StartRule& rule,
                           std::ostream& progress) {
  const auto* recording = dynamic_cast<const ReplaySource*>(&source);
  if (!recording) progress << "waiting for FlightGear on " << source.description() << "\n";
  SteadyLink steadiness;
  std::optional<TimedDatagram> newest;
  for (double t = 0.0;; t += kWaitStep) {
    std::optional<StreamStart> start;
    for (TimedDatagram& d : source.until(t)) {
      if (!link.receive(d.bytes, d.arrival)) continue;
      steadiness.packet(sim_time(link), d.arrival);
      // Without a steady time the threshold is 0, so the first accepted packet starts the run. The
      // rest of the batch still goes to the link, since the source has already handed it out.
      if (!start && steadiness.steady_for() >= rule.steady.value_or(0.0)) {
        start = StreamStart{d.arrival, d.bytes, true};
      }
      // Moved only after the start has copied the bytes.
      newest = std::move(d);
    }
    if (start) return *start;
    // The wait limits a live source only; a recording is read to its end.
    const bool waited_out = source.ended(t) || (!recording && t > rule.wait);
    if (!waited_out) continue;
    // A good packet without a start means a steady time was asked for, so rule.steady holds a
    // value here.
    if (newest) {
      progress << source.description() << ": not steady for " << *rule.steady
               << " s within the wait, starting all the same\n";
      return StreamStart{std::max(t, newest->arrival), newest->bytes, false};
    }
    if (source.ended(t)) {
      throw std::runtime_error(no_good_packet_in_recording(recording->path(), link.last_problem()));
    }
    auto& live = dynamic_cast<LiveSource&>(source);
    throw std::runtime_error(
        no_packet_from_flightgear(live.local(), rule.wait, link, live.receiver().untrusted()));
  }
}

int recording_frames(const ReplaySource& recording, double start) {
  return frames::count(recording.last_arrival() - start, run::kPanelFrameRate);
}

PacketTimeline::PacketTimeline(DatagramSource& source, FgFeed& feed, std::vector<TimedClick> clicks)
    : source_(source), feed_(feed), clicks_(std::move(clicks)) {
  // Stable, so clicks with the same time are made in the order given.
  std::stable_sort(clicks_.begin(), clicks_.end(),
                   [](const TimedClick& a, const TimedClick& b) { return a.time < b.time; });
}

void PacketTimeline::begin(double start, RecordingWriter* record) {
  start_ = start;
  record_ = record;
}

void PacketTimeline::start(run::PanelRun& run) { publish_cockpit_at_zero(run.sim()); }

void PacketTimeline::before_frame(run::PanelRun& run) {
  // Frame 0 takes nothing: wait_for_start has already fed the link its packet.
  if (frame_ > 0) take();
  feed_.apply(run.sim(), now());
  // Makes each click in the first frame at or after its time: one at 0.1 s falls to frame 2 (2 /
  // 18 = 0.111). The 1e-9 keeps rounding from delaying a click by a frame.
  for (; next_click_ < clicks_.size() && clicks_[next_click_].time <= time() + 1e-9;
       ++next_click_) {
    const TimedClick& c = clicks_[next_click_];
    run.click(run::ScriptedClick{click_option(c), c.gauge, c.x, c.y});
  }
}

void PacketTimeline::after_frame(run::PanelRun& run) {
  // Must come before the count goes up, so the feed sees the same now() as in before_frame.
  feed_.after_frame(run.sim(), now());
  ++frame_;
}

std::optional<host::PanelLight> PacketTimeline::light() const {
  if (!feed_.link().newest()) return std::nullopt;
  return fg_panel_light(*feed_.link().newest());
}

void PacketTimeline::take() {
  for (const TimedDatagram& d : source_.until(now())) {
    feed_.link().receive(d.bytes, d.arrival);
    // Tests the link, not this datagram, so refused ones after the first good packet are recorded
    // too.
    if (record_ && feed_.link().newest()) record_->add(d.arrival - start_, d.bytes);
  }
}

}  // namespace flightgear
