/*
 * Wraps one panel session for the server: it picks the window from the session's own module and
 * pictures, turns clicks into hits on the layout, and words the status texts. The source's name is
 * fixed at construction, while the link is asked of the session each time.
 */
#include "served_panel.h"

#include "bench/view/panel_pointer.h"

namespace serve {

namespace {

// The first source set wins, a scenario before FlightGear before a replay; flightgear_ follows the
// same order.
std::string source_of(const view::ViewOptions& options) {
  if (options.scenario) return "scenario " + *options.scenario;
  if (options.flightgear.listen) return "flightgear " + *options.flightgear.listen;
  if (options.replay) return "replay " + *options.replay;
  return "controls";
}

}  // namespace

// windows_ is built from session_, so session_ must stay declared before it.
ServedPanel::ServedPanel(const view::ViewOptions& options, std::ostream& messages)
    : session_(options, messages),
      windows_(run::module_windows(session_.panel_file(), options.window.window,
                                   session_.run().gauge_folders(),
                                   session_.run().module_choice().named,
                                   session_.run().host().linkage(), session_.run().pictures())),
      source_(source_of(options)),
      flightgear_(!options.scenario && options.flightgear.listen) {}

// A point that meets nothing on the panel returns false without reaching the run.
bool ServedPanel::click(view::PanelPoint point) {
  const std::optional<view::PanelPointer> on = view::pointer_on_panel(session_.layout(), point);
  return on && session_.run().click(on->hit);
}

std::string ServedPanel::summary() {
  const run::ModuleChoice& module = session_.run().module_choice();
  return "panel " + session_.panel_file() + " [" + windows_.chosen + "], module " + module.file +
         " (" + module.how() + "), " + source_;
}

std::optional<std::string> ServedPanel::link() const {
  if (!flightgear_) return std::nullopt;
  return session_.flightgear_lost() ? "lost" : "live";
}

}  // namespace serve
