#include "click_speaker.h"

#include <iostream>
#include <stdexcept>

namespace view {

namespace {
constexpr int kWantedRate = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kDeviceBufferFrames =
    512;  // about 12 ms at 44.1 kHz, so a click sounds with the press
}  // namespace

ClickSpeaker::ClickSpeaker() {
  if (!audio_.started()) {
    silence_reason_ = std::string("no audio: ") + SDL_GetError();
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kDeviceBufferFrames;
  wanted.callback = &ClickSpeaker::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The device may choose its rate; SDL converts the two float channels to whatever else
  // it needs.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    silence_reason_ = std::string("no audio device: ") + SDL_GetError();
    return;
  }
  mixer_ = std::make_unique<SoundMixer>(obtained.freq, kChannels);
  SDL_PauseAudioDevice(device_, 0);
}

ClickSpeaker::~ClickSpeaker() {
  if (device_) SDL_CloseAudioDevice(device_);  // stops the device's thread, which mixes
}

void ClickSpeaker::play(const dsound_standin::PlayedSound& sound) noexcept {
  if (!mixer_) return;
  try {
    mixer_->play(sound);
  } catch (const std::exception& error) {
    std::cerr << "corvane-bench view: a sound is not played: " << error.what() << "\n";
  }
}

void SDLCALL ClickSpeaker::fill(void* speaker, Uint8* stream, int bytes) {
  auto* self = static_cast<ClickSpeaker*>(speaker);
  const int frames = bytes / int(sizeof(float) * kChannels);
  self->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace view
