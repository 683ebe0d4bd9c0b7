// The heading an HSI's card shows under the lubber line, from what the host computed in the
// frame: the copy of the card in view (plain, red or bright) turned by 360 - heading.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/cycle/gauge_frame.h"
#include "bench/host/host_session.h"

namespace flightgear {

// Nullopt when the gauge is not in the frame or no copy of its card is in view.
std::optional<double> hsi_card_heading(host::HostSession& session,
                                       const std::vector<cycle::GaugeFrame>& frame,
                                       const std::string& gauge);

}  // namespace flightgear
