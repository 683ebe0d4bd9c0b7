// The whole server on the loopback at a port the system chooses, serving the project's panel
// from the ELF build unless a test asks for another: what the server's tests start.
#pragma once

#include <memory>
#include <sstream>

#include "bench/serve/panel_service.h"

namespace serve_test {

live::LiveOptions project_panel();

struct RunningService {
  // On `port` when one is given (a server started again where a page waits for it).
  explicit RunningService(const live::LiveOptions& panel = project_panel(),
                          serve::AccessRules rules = {}, uint16_t port = 0);
  std::ostringstream messages;
  serve::PanelService service;
};

// The frame messages' head, read back.
struct FrameHead {
  uint32_t tiles, frame, width, height;
};
std::optional<FrameHead> frame_head(const std::string& message);

}  // namespace serve_test
