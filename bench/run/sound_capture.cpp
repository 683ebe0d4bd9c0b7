#include "sound_capture.h"

namespace run {

CapturedSound captured(const dsound_standin::PlayedSound& played) {
  // A frequency of 0 means none was set, so the format's own rate is taken.
  const uint32_t rate = played.frequency ? played.frequency : played.format.nSamplesPerSec;
  return {played.frame,
          {rate, static_cast<uint16_t>(played.format.nChannels),
           static_cast<uint16_t>(played.format.wBitsPerSample)},
          played.samples,
          played.volume};
}

SoundCapture::SoundCapture() {
  dsound_standin::reset();
  // A new capture begins without a sink, so set_sink comes after construction.
  dsound_standin::set_play_listener(nullptr);
  dsound_standin::keep_newest(kNewestSoundsKept);
}

SoundCapture::~SoundCapture() { dsound_standin::set_play_listener(nullptr); }

void SoundCapture::set_frame(uint64_t frame) { dsound_standin::set_frame(frame); }

void SoundCapture::set_sink(SoundSink sink) { dsound_standin::set_play_listener(std::move(sink)); }

std::vector<CapturedSound> SoundCapture::played() const {
  std::vector<CapturedSound> sounds;
  // Builds fresh copies at each call.
  for (const dsound_standin::PlayedSound& p : dsound_standin::played()) {
    sounds.push_back(captured(p));
  }
  return sounds;
}

}  // namespace run
