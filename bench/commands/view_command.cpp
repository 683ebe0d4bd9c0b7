/*
 * Reads the options, then builds a live session and a viewer on it; the viewer's run gives the
 * exit status, and the viewer is destroyed before the session.
 */
#include "view_command.h"

#include <iostream>

#include "bench/live/live_session.h"
#include "bench/view/viewer.h"
#include "view_options.h"

namespace view {

int view_command(const std::vector<std::string>& arguments) {
  ViewOptions options;
  const std::unique_ptr<cli::Command> command = view_command_line(options);
  return cli::run(*command, arguments, [&] {
    live::LiveSession session(options.live, std::cerr);
    Viewer viewer(session, options);
    return viewer.run();
  });
}

}  // namespace view
