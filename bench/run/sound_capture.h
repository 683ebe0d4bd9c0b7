// The sounds the module plays through DirectSound during a run, stamped with the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/output/wav_writer.h"

struct CapturedSound {
  uint64_t frame;
  PcmFormat format;
  std::vector<uint8_t> samples;
  int32_t volume;  // hundredths of a decibel, as set on the buffer
};

class SoundCapture {
 public:
  SoundCapture();
  void set_frame(uint64_t frame);
  std::vector<CapturedSound> played() const;
};
