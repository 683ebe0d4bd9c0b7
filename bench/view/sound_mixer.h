// Mixes the sounds the module plays into the audio device's stream, as DirectSound mixes
// its buffers: each Play of a buffer starts that buffer's sound from its start, at the
// buffer's volume, pan and frequency; a Play of a buffer that is still sounding lets it
// play on, as DirectSound does. No SDL here, so it can be tested without a device.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/dsound/dsound_standin.h"

namespace view {

class SoundMixer {
 public:
  // The device's stream: interleaved 32-bit float frames, `channels` (1 or 2) per frame.
  SoundMixer(int samples_per_second, int channels);

  // Throws std::invalid_argument for a format that is not 8- or 16-bit PCM.
  void play(const dsound_standin::PlayedSound& sound);

  // Fills `frames` frames of `out` with the mix of every sounding buffer; a buffer that has
  // played to its end stops sounding. Called from the device's own thread.
  void mix(float* out, int frames);

  bool sounding() const;

 private:
  struct Voice {
    const IDirectSoundBuffer* buffer;
    std::vector<float> samples;  // mono, at the device's rate, volume applied
    float left;                  // pan gains
    float right;
    size_t next = 0;
  };

  int rate_;
  int channels_;
  mutable std::mutex mutex_;  // play() comes from the module's thread, mix() from the device's
  std::vector<Voice> voices_;
};

}  // namespace view
