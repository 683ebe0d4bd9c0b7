// The sounds the module plays through DirectSound during a run, each stamped with the frame
// it was played in: what the DirectSound stand-in recorded of every Play call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/output/wav_writer.h"

namespace run {

struct CapturedSound {
  uint64_t frame;
  output::PcmFormat format;      // at the buffer's own frequency when one was set
  std::vector<uint8_t> samples;  // the buffer's bytes as played
  int32_t volume;                // hundredths of a decibel, as set on the buffer
};

// What a run keeps of its sounds: every one (a render writes them all to its track), or the
// newest few (a live front end plays each as it comes, from the stand-in's play listener, and
// may run for hours: the kept ones stay as few however long it runs).
enum class SoundKeeping { kEvery, kNewest };
constexpr size_t kNewestSoundsKept = 16;

class SoundCapture {
 public:
  // Starts from a clean device state; make it before the module is loaded.
  explicit SoundCapture(SoundKeeping keeping = SoundKeeping::kEvery);
  void set_frame(uint64_t frame);
  // Every sound of the run, or the newest kNewestSoundsKept, oldest first.
  std::vector<CapturedSound> played() const;
};

}  // namespace run
