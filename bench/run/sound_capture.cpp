#include "sound_capture.h"

#include "platform/dsound/dsound_standin.h"

namespace run {

SoundCapture::SoundCapture() { dsound_standin::reset(); }

void SoundCapture::set_frame(uint64_t frame) { dsound_standin::set_frame(frame); }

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
