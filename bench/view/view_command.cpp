#include "view_command.h"

#include <iostream>

#include "bench/project_paths.h"
#include "panel_session.h"
#include "view_options.h"
#include "viewer.h"

namespace view {

int view_command(int argc, char** argv) {
  ViewOptions options;
  try {
    options = parse_view_options(std::vector<std::string>(argv, argv + argc),
                                 project::shipped_module().string());
  } catch (const ViewHelpAsked&) {
    std::cout << kViewUsage << run::kWindowChoiceUsage << flightgear::kFgLiveUsage;
    return 0;
  } catch (const ViewUsageError& error) {
    std::cerr << "corvane-bench view: " << error.what() << "\n"
              << kViewUsage << run::kWindowChoiceUsage << flightgear::kFgLiveUsage;
    return 2;
  }
  PanelSession session(options, std::cerr);
  Viewer viewer(session, options);
  return viewer.run();
}

}  // namespace view
