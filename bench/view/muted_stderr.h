// Standard error sent nowhere while this lives. The libraries under SDL write their own
// complaints there as SDL tries them (ALSA's "ALSA lib ..." lines when there is no sound card,
// Wayland's about XDG_RUNTIME_DIR); SDL reports what matters through SDL_GetError, which the
// viewer shows. `view --verbose` lets them through.
#pragma once

namespace view {

class MutedStderr {
 public:
  MutedStderr();  // when standard error cannot be muted, it is left as it is
  ~MutedStderr();
  MutedStderr(const MutedStderr&) = delete;
  MutedStderr& operator=(const MutedStderr&) = delete;

 private:
  int saved_ = -1;  // the real standard error, restored on the way out; -1: never muted
};

}  // namespace view
