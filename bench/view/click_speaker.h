// The sounds the module plays, heard through the default SDL audio device. Without one
// (no audio driver, no device, SDL_AUDIODRIVER=none) the speaker stays silent: the panel
// works as before and the sounds are still logged.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "sdl_handles.h"
#include "sound_mixer.h"

namespace view {

class ClickSpeaker {
 public:
  ClickSpeaker();
  ~ClickSpeaker();
  ClickSpeaker(const ClickSpeaker&) = delete;
  ClickSpeaker& operator=(const ClickSpeaker&) = delete;

  // Never throws: it runs inside the module's call to Play. A sound it cannot play is
  // reported on stderr and skipped.
  void play(const dsound_standin::PlayedSound& sound) noexcept;

  bool audible() const { return device_ != 0; }
  // Why there is no sound, for the status line; empty while audible.
  const std::string& silence_reason() const { return silence_reason_; }

 private:
  static void SDLCALL fill(void* speaker, Uint8* stream, int bytes);

  SdlSubsystems audio_{SDL_INIT_AUDIO};  // quits once the device is closed
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SoundMixer> mixer_;
  std::string silence_reason_;
};

}  // namespace view
