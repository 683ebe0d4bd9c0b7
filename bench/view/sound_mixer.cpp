/*
 * Turns each sound into a voice of mono samples at the stream's rate, then adds the voices into
 * the blocks the device asks for. play() appends to voices_, and mix() reads them on and drops the
 * finished ones, both under mutex_.
 */
#include "sound_mixer.h"

#include <algorithm>
#include <stdexcept>

#include "bench/live/pan_gains.h"
#include "bench/output/wav_writer.h"

namespace view {

namespace {
constexpr uint16_t kPcmTag = 1;
}  // namespace

SoundMixer::SoundMixer(int samples_per_second, int channels)
    : rate_(samples_per_second), channels_(channels) {
  if (rate_ <= 0 || (channels_ != 1 && channels_ != 2)) {
    throw std::invalid_argument("the mixer streams 1 or 2 channels at a positive rate");
  }
}

void SoundMixer::play(const dsound_standin::PlayedSound& sound) {
  const WAVEFORMATEX& f = sound.format;
  if (f.wFormatTag != kPcmTag) {
    throw std::invalid_argument("sound format tag " + std::to_string(f.wFormatTag) + " is not PCM");
  }
  output::PcmFormat format{sound.frequency ? sound.frequency : f.nSamplesPerSec, f.nChannels,
                           f.wBitsPerSample};
  const size_t frame_bytes = size_t(format.channels) * (format.bits_per_sample / 8);
  // Counts whole frames only: 1132 bytes of 8-bit mono at 22050 make about 0.051 s. A zero frame
  // size or rate gives length 0 instead of a division by zero.
  const double seconds =
      frame_bytes && format.samples_per_second
          ? double(sound.samples.size() / frame_bytes) / format.samples_per_second
          : 0.0;
  output::SoundTrack track(uint32_t(rate_), seconds);
  track.mix(0.0, sound.samples, format, output::gain_of_volume(sound.volume));
  const live::PanGains pan = live::pan_gains(sound.pan);

  // Taken only after the conversion, so the device's thread does not wait for it.
  std::lock_guard lock(mutex_);
  for (const Voice& voice : voices_) {
    if (voice.buffer == sound.buffer) return;
  }
  voices_.push_back({sound.buffer, track.samples(), pan.left, pan.right});
}

void SoundMixer::mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * channels_, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    // The position is kept in the voice, so a sound longer than one block goes on in the next.
    for (int i = 0; i < frames && voice.next < voice.samples.size(); ++i, ++voice.next) {
      const float v = voice.samples[voice.next];
      if (channels_ == 1) {
        out[i] += v * (voice.left + voice.right) / 2;
      } else {
        out[2 * i] += v * voice.left;
        out[2 * i + 1] += v * voice.right;
      }
    }
  }
  // Once its voice is gone, a buffer can be started again by play().
  std::erase_if(voices_, [](const Voice& v) { return v.next >= v.samples.size(); });
}

bool SoundMixer::sounding() const {
  std::lock_guard lock(mutex_);
  return !voices_.empty();
}

}  // namespace view
