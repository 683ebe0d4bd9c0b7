// The whole panel as a host drives it, frame after frame: every gauge Linkage lists, every
// update callback of every element, every mouse action that has a handler. Everything is
// found once at load, so a long run spends its time in the module, not in lookups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"

// Service codes no gauge acts on.
constexpr uint32_t kIgnoredServiceCodes[] = {0, 1,  3,  5,  7,          8,
                                             9, 10, 11, 13, 0x80000000, 0xFFFFFFFF};

// One update callback of one element on one axis.
struct UpdateSite {
  GaugeHeader* gauge;
  std::string path;
  ElementHeader* element;
  host::Axis axis;
  UpdateCallback callback;
};

// One action entry of a mouse table that has a handler, with its box in gauge pixels.
struct MouseAction {
  GaugeHeader* gauge;
  const MouseRect* entry;
  int32_t left, top, width, height;
};

class PanelDriver {
 public:
  explicit PanelDriver(host::HostSession& host);

  const std::vector<GaugeHeader*>& gauges() const { return gauges_; }
  const std::vector<UpdateSite>& update_sites() const { return sites_; }
  const std::vector<MouseAction>& mouse_actions() const { return actions_; }

  // Sends one service code to every gauge in Linkage order.
  void service_all(uint32_t code, uint32_t extra = 0);

  // One frame as the host draws it: each gauge gets service code 6, then every callback of
  // its tree in tree order. Returns every site's value in update_sites() order.
  const std::vector<double>& frame();

  // Fills the element's embedded variables from their tokens and calls the site's callback.
  double update(size_t site);

  // Calls the action's handler with two arbitrary words, as the host does; its result.
  int32_t click(const MouseAction& action);
  // The action whose box holds the gauge pixel; throws std::invalid_argument if none does.
  const MouseAction& action_at(const std::string& gauge_name, int32_t x, int32_t y) const;

  // Every token an element of the panel carries in an embedded variable.
  std::vector<uint32_t> embedded_tokens() const;

 private:
  struct Filled {
    ModuleVar* variable;
    uint32_t token;
  };
  struct SiteFill {
    size_t begin, end;  // range of fills_
  };

  void collect_mouse_actions(GaugeHeader* gauge);

  host::HostSession& host_;
  std::vector<GaugeHeader*> gauges_;
  std::vector<UpdateSite> sites_;
  std::vector<SiteFill> site_fills_;
  std::vector<Filled> fills_;
  std::vector<size_t> first_site_of_gauge_;  // one more entry than gauges_
  std::vector<MouseAction> actions_;
  std::vector<double> values_;
};
