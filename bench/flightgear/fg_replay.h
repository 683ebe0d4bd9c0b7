// A FlightGear recording as a panel run's input for the live front ends (the viewer, the
// server): played on the run's clock from its first good packet, frame for frame as
// `render --replay` plays it, the knobs' settings kept on the panel. It has played to its end
// after as many frames as the render draws of it; the simulator then keeps the last values.
#pragma once

#include <ostream>
#include <string>

#include "bench/run/panel_run.h"
#include "fg_feed.h"
#include "fg_packet_timeline.h"
#include "fg_source.h"

namespace flightgear {

class FgReplay : public run::PanelInput {
 public:
  // Reads the recording and finds its start. Throws std::runtime_error naming the file: one
  // that cannot be read, "file:line: problem" for a damaged line, or no good packet at all.
  FgReplay(const std::string& path, std::ostream& messages);

  void start(run::PanelRun& run) override { timeline_.start(run); }
  void before_frame(run::PanelRun& run) override { timeline_.before_frame(run); }
  void after_frame(run::PanelRun& run) override { timeline_.after_frame(run); }
  std::optional<host::PanelLight> light() const override { return timeline_.light(); }
  // "approach 6.8 s of 40 s", "approach: ended".
  std::string status() const override;
  // Played to its last frame.
  bool ended() const { return timeline_.frames_run() >= frames_; }

 private:
  ReplaySource source_;
  FgFeed feed_;  // sends nothing: the knobs' settings stay on the panel
  PacketTimeline timeline_;
  std::string name_;
  int frames_ = 0;
};

}  // namespace flightgear
