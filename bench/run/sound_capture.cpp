#include "sound_capture.h"

namespace run {

SoundCapture::SoundCapture(SoundKeeping keeping) {
  dsound_standin::reset();
  dsound_standin::set_play_listener(nullptr);
  if (keeping == SoundKeeping::kNewest) dsound_standin::keep_newest(kNewestSoundsKept);
}

SoundCapture::~SoundCapture() { dsound_standin::set_play_listener(nullptr); }

void SoundCapture::set_frame(uint64_t frame) { dsound_standin::set_frame(frame); }

void SoundCapture::set_sink(SoundSink sink) { dsound_standin::set_play_listener(std::move(sink)); }

std::vector<CapturedSound> SoundCapture::played() const {
  std::vector<CapturedSound> sounds;
  for (const dsound_standin::PlayedSound& p : dsound_standin::played()) {
    const uint32_t rate = p.frequency ? p.frequency : p.format.nSamplesPerSec;
    sounds.push_back({p.frame,
                      {rate, static_cast<uint16_t>(p.format.nChannels),
                       static_cast<uint16_t>(p.format.wBitsPerSample)},
                      p.samples,
                      p.volume});
  }
  return sounds;
}

}  // namespace run
