// The few files a live panel is made from, watched for a designer's edits while the panel
// runs. Each path is looked at again (stat) every kWatchPeriod: that sees a file written in
// place as well as one an editor replaces by renaming another over it, one removed and one
// that appears, and it costs a few system calls a look. A change is reported once the files
// have stood still for a whole look, so a file still being written (an editor's save, a
// linker's output) is taken when it is done rather than half-way.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "frame_clock.h"

namespace live {

constexpr std::chrono::milliseconds kWatchPeriod{100};

class FileWatch {
 public:
  // Watches `paths` from now; a path watched before keeps what was last seen of it, so that
  // a change made while the caller took the last one is still reported.
  void watch(const std::vector<std::filesystem::path>& paths, FrameTime now);
  // When the next look is due.
  FrameTime next_look() const { return next_look_; }
  // Looks at the files when a look is due: the paths that changed since they were last
  // reported, once the files have stood still since the look before; empty otherwise.
  std::vector<std::filesystem::path> changes(FrameTime now);

 private:
  // What a look sees of a path: nothing (it is not there), or its file's identity, size and
  // times.
  struct Stamp {
    bool exists = false;
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified_ns = 0, changed_ns = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp stamp(const std::filesystem::path& path);

  std::vector<std::filesystem::path> paths_;
  std::vector<Stamp> reported_;               // as last reported, or as first watched
  std::optional<std::vector<Stamp>> moving_;  // the last look's, when it differed
  FrameTime next_look_{};
};

}  // namespace live
