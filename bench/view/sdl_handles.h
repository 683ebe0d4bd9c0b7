// Owning handles for the viewer's SDL objects and for the SDL subsystems it starts: each goes
// with SDL's own release call, so a throw or an early return leaks nothing and every
// subsystem started is quit again.
#pragma once

#include <SDL.h>

#include <memory>

#include "bench/handles/released_by.h"

namespace view {

using OwnedSdlWindow = std::unique_ptr<SDL_Window, handles::ReleasedBy<&SDL_DestroyWindow>>;
using OwnedSdlSurface = std::unique_ptr<SDL_Surface, handles::ReleasedBy<&SDL_FreeSurface>>;
using OwnedSdlCursor = std::unique_ptr<SDL_Cursor, handles::ReleasedBy<&SDL_FreeCursor>>;

// SDL subsystems (SDL_INIT_VIDEO, SDL_INIT_AUDIO, ...) started for as long as this lives.
// SDL counts the starts of each subsystem, so every owner quits only the start it made.
class SdlSubsystems {
 public:
  // Starts them; when SDL cannot, started() is false and SDL_GetError() says why.
  explicit SdlSubsystems(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  ~SdlSubsystems() {
    if (flags_) SDL_QuitSubSystem(flags_);
  }
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

  bool started() const { return flags_ != 0; }

 private:
  Uint32 flags_;  // 0: nothing started
};

}  // namespace view
