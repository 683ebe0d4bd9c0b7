// FlightGear's packets on a panel run's own clock, live or recorded. The run starts at the
// first good packet or once the stream is steady (wait_for_start); frame N then takes what
// arrived by N / 18 s after the start (and, from the first good packet on, writes it to a
// recording), the scripted clicks are made when they fall due, and the knobs' settings go
// back after the frame. The FlightGear render and the replay of the live front ends
// (fg_replay.h) both play by it, so a recording plays alike in a PNG render and on a page.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/run/panel_run.h"
#include "fg_feed.h"
#include "fg_recording.h"
#include "fg_source.h"

namespace flightgear {

struct TimedClick {
  double time;  // seconds from the start
  std::string gauge;
  int x, y;  // gauge pixels
};

// "--click 2.5,hsi1,68,316", as the option was given.
std::string click_option(const TimedClick& click);

struct StartRule {
  // Start once the stream has been steady this long (SteadyLink) rather than at the first
  // good packet; without that within the wait, start then all the same.
  std::optional<double> steady;
  double wait = 90.0;  // live: seconds to wait for the start
};

struct StreamStart {
  double at;          // on the source's clock
  std::string bytes;  // the packet in force then
  bool steady;        // the stream was steady for the time asked
};

// Feeds the source to the link until the start: live up to the rule's wait, a recording to
// its end. A stream that is not steady by then starts all the same: slowness is FlightGear's,
// not a fault. Throws std::runtime_error when no good packet came: within the wait (saying
// what came instead and what to check), or in the whole recording (naming the file and what
// to do).
StreamStart wait_for_start(DatagramSource& source, FgLink& link, const StartRule& rule,
                           std::ostream& progress);

// The frames from `start` to a recording's last arrival; at least one.
int recording_frames(const ReplaySource& recording, double start);

class PacketTimeline : public run::PanelInput {
 public:
  // The source and the feed outlive the timeline.
  PacketTimeline(DatagramSource& source, FgFeed& feed, std::vector<TimedClick> clicks);

  // The run starts at `start` on the source's clock, with the packet in force then as the
  // recording's first (none: nothing is recorded).
  void begin(double start, RecordingWriter* record);
  // Frame `frame`: seconds from the start, and on the source's clock.
  double time_of(int frame) const { return frame / run::kPanelFrameRate; }
  double now_of(int frame) const { return start_ + time_of(frame); }
  // The frame about to run (before its cycle; after it, the next).
  double time() const { return time_of(frame_); }
  double now() const { return now_of(frame_); }
  int frames_run() const { return frame_; }
  bool clicks_done() const { return next_click_ == clicks_.size(); }

  // The panel's other modules publish every cockpit variable; FlightGear's packets set them.
  void start(run::PanelRun& run) override;
  void before_frame(run::PanelRun& run) override;
  void after_frame(run::PanelRun& run) override;
  // Day or night as FlightGear's sun says; nullopt before the first packet.
  std::optional<host::PanelLight> light() const override;

 private:
  // Feeds what the source has by now to the link, and from the first good packet on to the
  // recording.
  void take();

  DatagramSource& source_;
  FgFeed& feed_;
  std::vector<TimedClick> clicks_;
  size_t next_click_ = 0;
  double start_ = 0.0;
  RecordingWriter* record_ = nullptr;
  int frame_ = 0;
};

}  // namespace flightgear
