// Which of SDL's video drivers the viewer's window opens on. Left to itself, SDL falls back
// to its offscreen driver when no display answers, and the viewer would run unseen until it
// is killed; so the viewer names the drivers of the displays the environment gives, and
// without one refuses at once, before SDL tries any. A driver the user names in
// SDL_VIDEODRIVER is theirs: it is used as it is. A screenshot run needs no one to see its
// window and takes the offscreen driver when there is no display.
#pragma once

#include <optional>
#include <string>

namespace view {

// The environment's say in it; an empty variable counts as unset.
struct DisplayEnvironment {
  std::optional<std::string> display;           // DISPLAY: an X server
  std::optional<std::string> wayland_display;   // WAYLAND_DISPLAY: a Wayland compositor
  std::optional<std::string> sdl_video_driver;  // SDL_VIDEODRIVER: the user's own choice

  static DisplayEnvironment of_this_process();
};

struct VideoDriverChoice {
  std::string drivers;  // for SDL's video driver hint, in SDL's own order; empty: the user's
  std::string where;    // the display, for an error that cannot open the window there
};

// Throws std::runtime_error, saying what to do instead, when there is no display and the
// window is meant to be seen.
VideoDriverChoice choose_video_driver(const DisplayEnvironment& environment, bool screenshot);

}  // namespace view
