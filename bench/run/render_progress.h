// The "rendering frame N/total (P%)" line of a render. On a terminal it is one line redrawn
// in place at every percent; anywhere else (a file, a pipe, a CI log) a line of its own is
// written at every tenth of the run, so a log holds ten lines rather than one with a
// hundred carriage returns.
#pragma once

#include <ostream>
#include <string>

namespace run {

class RenderProgress {
 public:
  // `on_terminal`: `out` is a terminal, where the line may be redrawn.
  RenderProgress(std::ostream& out, int total, bool on_terminal);
  // `done` of the total frames are finished.
  void frame(int done);
  // The run ended after `done` frames, short of the total: its line says so and is finished.
  void ended(int done);
  // A signal stopped the run after `done` frames: "interrupted at frame N of M".
  void interrupted(int done);
  // A line of its own amid the progress (on a terminal, over the line being redrawn).
  void note(const std::string& line);

 private:
  std::ostream& out_;
  int total_;
  bool on_terminal_;
  int shown_;  // the percent (terminal) or tenth (elsewhere) last written
};

}  // namespace run
