#include "hsi_card_reading.h"

#include "fg_conversions.h"

using cycle::ElementState;
using cycle::GaugeFrame;
using host::HostSession;

namespace flightgear {

namespace {

// The card of each lighting copy: the plain copy's under the root, the lit copies' under
// their own backgrounds.
constexpr const char* kCardPaths[] = {"R.0", "R.1.0", "R.2.0"};

}  // namespace

std::optional<double> hsi_card_heading(HostSession& session, const std::vector<GaugeFrame>& frame,
                                       const std::string& gauge) {
  const GaugeHeader* header = session.gauge(gauge);
  for (const GaugeFrame& g : frame) {
    if (g.gauge != header) continue;
    for (const char* path : kCardPaths) {
      const ElementHeader* card = session.element(gauge, path);
      if (card->image_flags & kHidden) continue;
      for (const ElementState& state : g.elements) {
        if (state.element == card) return wrap_degrees(360.0 - state.value);
      }
    }
  }
  return std::nullopt;
}

}  // namespace flightgear
