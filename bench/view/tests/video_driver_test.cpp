// The video drivers the window opens on, from the environment: the displays it names, the
// user's own SDL_VIDEODRIVER untouched, the offscreen driver only for a screenshot that no one
// needs to see, and without a display a refusal that says what to do instead.
#include "bench/view/video_driver.h"

#include <gtest/gtest.h>

namespace view {
namespace {

TEST(VideoDriver, TheEnvironmentsDisplaysDecideAndWithoutOneTheViewerRefuses) {
  const std::optional<std::string> none;
  // clang-format off
  const struct {
    const char* what;
    DisplayEnvironment environment;  // DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER
    bool screenshot;
    const char* drivers;  // nullptr: refused
    const char* where;
  } cases[] = {
    {"no display",                {none, none, none},          false, nullptr,       nullptr},
    {"no display, screenshot",    {none, none, none},          true,  "offscreen",   "no display, offscreen"},
    {"X",                         {":0", none, none},          false, "x11",         "DISPLAY=:0"},
    {"X, screenshot",             {":5", none, none},          true,  "x11",         "DISPLAY=:5"},
    {"Wayland",                   {none, "wayland-0", none},   false, "wayland",     "WAYLAND_DISPLAY=wayland-0"},
    {"both",                      {":0", "wayland-0", none},   false, "x11,wayland", "DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0"},
    {"explicit, no display",      {none, none, "offscreen"},   false, "",            "SDL_VIDEODRIVER=offscreen"},
    {"explicit over a display",   {":0", none, "wayland"},     false, "",            "SDL_VIDEODRIVER=wayland"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.drivers) {
      try {
        choose_video_driver(c.environment, c.screenshot);
        ADD_FAILURE() << "a window no one can see";
      } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("no display"), std::string::npos) << message;
        EXPECT_NE(message.find("--screenshot"), std::string::npos) << message;
        EXPECT_NE(message.find("render"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
      }
      continue;
    }
    const VideoDriverChoice choice = choose_video_driver(c.environment, c.screenshot);
    EXPECT_EQ(choice.drivers, c.drivers);
    EXPECT_EQ(choice.where, c.where);
  }
}

}  // namespace
}  // namespace view
