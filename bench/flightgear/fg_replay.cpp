/*
 * Plays a recording as panel input: the constructor finds the start packet, begins the timeline
 * there and fixes the frame count that ended() compares with.
 */
#include "fg_replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace flightgear {

FgReplay::FgReplay(const std::string& path, std::ostream& messages)
    : source_(path),
      timeline_(source_, feed_, {}),
      name_(std::filesystem::path(path).stem().string()) {
  const StreamStart start = wait_for_start(source_, feed_.link(), {}, messages);
  timeline_.begin(start.at, nullptr);
  frames_ = recording_frames(source_, start.at);
}

std::string FgReplay::status() const {
  if (ended()) return name_ + ": ended";
  char text[96];
  // The frame on show is one behind the count of frames run: 19 run at 18 per second read 1.0 s.
  // The max keeps it at 0 before the first.
  std::snprintf(text, sizeof text, "%s %.1f s of %.0f s", name_.c_str(),
                std::max(0, timeline_.frames_run() - 1) / run::kPanelFrameRate,
                frames_ / run::kPanelFrameRate);
  return text;
}

}  // namespace flightgear
