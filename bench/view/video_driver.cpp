/*
 * Turns the environment's display variables into the driver list for SDL's hint and a phrase
 * naming the display for error messages. The first case that applies wins: the user's own driver,
 * both displays, X11, Wayland, offscreen for a screenshot, and otherwise an exception.
 */
#include "video_driver.h"

#include <cstdlib>
#include <stdexcept>

namespace view {

namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  // Copied, since a later change to the environment may overwrite what getenv points to.
  return std::string(value);
}

}  // namespace

DisplayEnvironment DisplayEnvironment::of_this_process() {
  return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("SDL_VIDEODRIVER")};
}

VideoDriverChoice choose_video_driver(const DisplayEnvironment& environment, bool screenshot) {
  if (environment.sdl_video_driver) {
    return {"", "SDL_VIDEODRIVER=" + *environment.sdl_video_driver};
  }
  // SDL's own preference: X11 first, then Wayland.
  if (environment.display && environment.wayland_display) {
    return {"x11,wayland", "DISPLAY=" + *environment.display +
                               " or WAYLAND_DISPLAY=" + *environment.wayland_display};
  }
  if (environment.display) return {"x11", "DISPLAY=" + *environment.display};
  if (environment.wayland_display) {
    return {"wayland", "WAYLAND_DISPLAY=" + *environment.wayland_display};
  }
  // Reached only without a display, so a screenshot run on a desktop still opens on that desktop's
  // driver.
  if (screenshot) return {"offscreen", "no display, offscreen"};
  throw std::runtime_error(
      "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset, as over SSH): "
      "use --screenshot FILE --frames N (a window to click on: under xvfb-run), or "
      "corvane-bench render");
}

}  // namespace view
