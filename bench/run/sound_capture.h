// Where the sounds of a run go: each sound the module plays through DirectSound, stamped with
// the frame it was played in (the run's clock), handed as it comes to the sink a front end
// registers: the viewer's speaker, the server's pages, a render's track. The run owns the
// DirectSound stand-in's play listener; no front end sets it. Of the sounds played, the
// stand-in keeps the newest few alone, so that a run of hours stays as small: a front end
// that wants them all collects them from its sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "bench/output/wav_writer.h"
#include "platform/dsound/dsound_standin.h"

namespace run {

struct CapturedSound {
  uint64_t frame;
  output::PcmFormat format;      // at the buffer's own frequency when one was set
  std::vector<uint8_t> samples;  // the buffer's bytes as played
  int32_t volume;                // hundredths of a decibel, as set on the buffer
};

constexpr size_t kNewestSoundsKept = 16;

// A played sound as the run stamps and keeps it.
CapturedSound captured(const dsound_standin::PlayedSound& played);

// Called with each sound as the module plays it, on the thread that runs the frame or the
// click that played it; it must not throw.
using SoundSink = std::function<void(const dsound_standin::PlayedSound&)>;

class SoundCapture {
 public:
  // Starts from a clean device state; make it before the module is loaded. One capture at a
  // time: the device is the process's.
  SoundCapture();
  ~SoundCapture();  // no sound reaches the sink after it
  SoundCapture(const SoundCapture&) = delete;
  SoundCapture& operator=(const SoundCapture&) = delete;

  // The run's clock: the sounds played from now on are of `frame`.
  void set_frame(uint64_t frame);
  // Every sound played from now on goes to `sink` too; an empty sink: to none.
  void set_sink(SoundSink sink);
  // The newest kNewestSoundsKept sounds of the run, oldest first.
  std::vector<CapturedSound> played() const;
};

}  // namespace run
