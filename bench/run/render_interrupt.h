// Ctrl-C and SIGTERM while a render plays: taken as a request to stop after the frame at
// hand, so the render can finish what it has (the frames in flight written whole, the sound
// track and the sheet of the frames rendered) instead of dying part-way through a file. A
// second signal ends the process at once, as the first would have without the watch; the
// frames, sheet and sound track it leaves are still whole, since each is written under a
// temporary name and renamed.
#pragma once

namespace run {

// The exit status of a render stopped by a signal, whichever: the shell's for Ctrl-C.
constexpr int kInterruptedStatus = 130;

class InterruptWatch {
 public:
  // Takes SIGINT and SIGTERM over, in every thread, until destroyed.
  InterruptWatch();
  // Gives them back as they were.
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // A signal has come since the watch began.
  bool requested() const;
};

}  // namespace run
