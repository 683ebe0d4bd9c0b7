// The pointer shapes of the module's cursor codes: the ordinary arrow, an arrow to the left
// or to the right for the halves of the HSI knobs, and a hand for the RMI's knobs. The
// arrows are drawn here; the others are the system's.
#pragma once

#include <SDL.h>

#include <cstdint>

class PointerCursors {
 public:
  PointerCursors();
  ~PointerCursors();
  PointerCursors(const PointerCursors&) = delete;
  PointerCursors& operator=(const PointerCursors&) = delete;

  // Shows the shape of a cursor code (the ordinary arrow for a code the bench does not know).
  void show(int32_t cursor_code);

 private:
  SDL_Cursor* shape(int32_t cursor_code) const;

  SDL_Cursor* plain_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* left_ = nullptr;
  SDL_Cursor* right_ = nullptr;
  SDL_Cursor* shown_ = nullptr;
};
