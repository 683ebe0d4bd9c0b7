// Owning handles for the viewer's cairo and SDL objects: each is a unique_ptr that releases its
// object with the library's own call when it goes, so a throw or an early return leaks nothing.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <memory>

namespace view {

// The deleter that hands the object to the library's release call.
template <auto Release>
struct ReleasedBy {
  template <typename Object>
  void operator()(Object* object) const {
    Release(object);
  }
};

using OwnedCairoSurface = std::unique_ptr<cairo_surface_t, ReleasedBy<&cairo_surface_destroy>>;
using OwnedCairo = std::unique_ptr<cairo_t, ReleasedBy<&cairo_destroy>>;
using OwnedSdlWindow = std::unique_ptr<SDL_Window, ReleasedBy<&SDL_DestroyWindow>>;
using OwnedSdlSurface = std::unique_ptr<SDL_Surface, ReleasedBy<&SDL_FreeSurface>>;
using OwnedSdlCursor = std::unique_ptr<SDL_Cursor, ReleasedBy<&SDL_FreeCursor>>;

}  // namespace view
