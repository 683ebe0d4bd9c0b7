#include "view_command.h"

#include <iostream>

#include "panel_session.h"
#include "view_options.h"
#include "viewer.h"

namespace view {

int view_command(const std::vector<std::string>& arguments) {
  ViewOptions options;
  const std::unique_ptr<cli::Command> command = view_command_line(options);
  return cli::run(*command, arguments, [&] {
    // Before anything is loaded: without a display the viewer stops at once.
    const VideoDriverChoice video =
        choose_video_driver(DisplayEnvironment::of_this_process(), options.screenshot.has_value());
    PanelSession session(options, std::cerr);
    Viewer viewer(session, options, video);
    return viewer.run();
  });
}

}  // namespace view
