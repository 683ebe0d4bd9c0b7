// The pointer shapes of the module's cursor codes: the ordinary arrow, an arrow to the left
// or to the right for the halves of the HSI knobs, and a hand for the RMI's knobs. The
// arrows are drawn here; the others are the system's.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "sdl_handles.h"

namespace view {

class PointerCursors {
 public:
  PointerCursors();
  PointerCursors(const PointerCursors&) = delete;
  PointerCursors& operator=(const PointerCursors&) = delete;

  // Shows the shape of a cursor code (the ordinary arrow for a code the bench does not know).
  void show(int32_t cursor_code);

 private:
  SDL_Cursor* shape(int32_t cursor_code) const;

  OwnedSdlCursor plain_;
  OwnedSdlCursor hand_;
  OwnedSdlCursor left_;
  OwnedSdlCursor right_;
  SDL_Cursor* shown_ = nullptr;  // one of the four
};

}  // namespace view
