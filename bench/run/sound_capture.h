// The sounds the module plays through DirectSound during a run, each stamped with the frame
// it was played in: what the DirectSound stand-in recorded of every Play call.
#pragma once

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

class SoundCapture {
 public:
  // Starts from a clean device state; make it before the module is loaded.
  SoundCapture();
  void set_frame(uint64_t frame);
  std::vector<CapturedSound> played() const;
};

}  // namespace run
