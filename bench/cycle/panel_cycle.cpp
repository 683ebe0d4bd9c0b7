/*
 * Takes the gauges of one panel through open, frame and close, and keeps the axis values computed
 * for them. The constructor lays out one state per element in tree order, and each frame
 * overwrites the values in place, so a reference from an earlier frame shows the newest one. An
 * element that is hidden keeps the values of its last update.
 */
#include "panel_cycle.h"

#include <set>
#include <stdexcept>

#include "bench/host/element_access.h"
#include "module/service_codes.h"

using host::Axis;
using host::HostSession;
using host::PlacedElement;

namespace cycle {

PanelCycle::PanelCycle(HostSession& session, const std::vector<std::string>& gauge_names)
    : session_(session) {
  std::set<std::string> seen;
  for (const std::string& name : gauge_names) {
    // insert reports false in `second` when the name is already in the set.
    if (!seen.insert(name).second) {
      throw std::invalid_argument("gauge \"" + name +
                                  "\" is placed twice; its records and "
                                  "its module-wide state would serve both places");
    }
    GaugeFrame frame;
    frame.gauge = session_.gauge(name);
    for (const PlacedElement& placed : host::tree_in_order(frame.gauge)) {
      frame.elements.push_back({placed.element});
    }
    frames_.push_back(std::move(frame));
  }
}

PanelCycle::~PanelCycle() {
  // After an explicit close the flag is false, so the gauges are not released a second time.
  if (open_) close();
}

void PanelCycle::open() {
  const uint32_t instance =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(session_.module().instance_handle()));
  for (GaugeFrame& frame : frames_) {
    session_.service(frame.gauge, kServiceInstall, instance);
    session_.service(frame.gauge, kServiceLink);
  }
  open_ = true;
}

const std::vector<GaugeFrame>& PanelCycle::frame() {
  if (!open_) throw std::logic_error("frame of a panel whose gauges are not open");
  // One gauge is finished, service call and callbacks, before the next begins; splitting this into
  // two loops would change the order of calls the module sees.
  for (GaugeFrame& frame : frames_) {
    session_.service(frame.gauge, kServiceUpdate);
    update_elements(frame);
  }
  return frames_;
}

void PanelCycle::close() {
  for (GaugeFrame& frame : frames_) session_.service(frame.gauge, kServiceRelease);
  open_ = false;
}

void PanelCycle::update_elements(GaugeFrame& frame) {
  for (ElementState& state : frame.elements) {
    ElementHeader* element = state.element;
    // Only elements in view are updated: a hidden element's picture is not drawn, and the
    // module's rates count calls, so copies out of view must not speed them up.
    if (element->image_flags & kHidden) continue;
    // Must come before the callbacks, which may read these variables, and before the fallback
    // below, which shows the variable itself: a token of 7 without a callback gives 7.
    session_.fill_embedded_variables(element);
    for (Axis axis : host::axes_of(element->kind)) {
      const UpdateCallback callback = update_callback(element, axis);
      const double value = callback ? session_.call_update(callback, element)
                                    : embedded_variable(element, axis)->value;
      switch (axis) {
        case Axis::kValue: state.value = value; break;
        case Axis::kX: state.x = value; break;
        case Axis::kY: state.y = value; break;
        case Axis::kRotation: state.rotation = value; break;
      }
    }
  }
}

}  // namespace cycle
