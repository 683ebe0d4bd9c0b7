/*
 * Flattens the panel's gauge trees into index-linked arrays at construction, then replays them as
 * frames and clicks. Each callback site keeps a range of the variable fills its element needs, and
 * each gauge keeps the index of its first site. A frame walks those ranges: service the gauge,
 * fill the variables from the simulator state, call the callback, store the value.
 */
#include "panel_driver.h"

#include <algorithm>
#include <stdexcept>

#include "module/service_codes.h"

using host::Axis;
using host::gauges_of;
using host::HostSession;
using host::PlacedElement;
using host::SimState;

namespace {
// Whatever the host pushes as the two handler arguments; the handlers ignore them.
constexpr uint32_t kHandlerArgument1 = 0x5A5A5A5A;
constexpr uint32_t kHandlerArgument2 = 0xA5A5A5A5;
}  // namespace

PanelDriver::PanelDriver(HostSession& host) : host_(host), gauges_(gauges_of(host.linkage())) {
  for (GaugeHeader* gauge : gauges_) {
    first_site_of_gauge_.push_back(sites_.size());
    for (const PlacedElement& placed : host::tree_in_order(gauge)) {
      // Variables of every axis are gathered before any site is added, so all callbacks of one
      // element share the same fill range and each sees the whole element refreshed.
      const size_t fills_begin = fills_.size();
      for (Axis axis : host::axes_of(placed.element->kind)) {
        ModuleVar* variable = embedded_variable(placed.element, axis);
        if (variable->token != 0) fills_.push_back({variable, variable->token});
      }
      const SiteFill fill{fills_begin, fills_.size()};
      for (Axis axis : host::axes_of(placed.element->kind)) {
        if (UpdateCallback callback = update_callback(placed.element, axis)) {
          sites_.push_back({gauge, placed.path, placed.element, axis, callback});
          site_fills_.push_back(fill);
        }
      }
    }
    collect_mouse_actions(gauge);
  }
  // Closing sentinel: gauge g owns sites from entry g up to but excluding entry g + 1, and this
  // gives the last gauge its end.
  first_site_of_gauge_.push_back(sites_.size());
  values_.resize(sites_.size());
}

void PanelDriver::collect_mouse_actions(GaugeHeader* gauge) {
  std::vector<const MouseRect*> regions;
  for (const MouseRect* entry = gauge->mouse_table; entry->rect_type != kMouseEndOfTable; ++entry) {
    switch (entry->rect_type) {
      case kMouseRegion: regions.push_back(entry); break;
      case kMouseEndOfRegion: regions.pop_back(); break;
      case kMouseAction:
        if (entry->handler) {
          // An action's box is relative to the region that holds it.
          const MouseRect* region = regions.back();
          // Only the innermost open region's offset is added: an action at 5,6 in a region at
          // 40,10 gets left 45, top 16. An action with a handler must therefore lie inside an open
          // region.
          actions_.push_back({gauge, entry, region->x + entry->x, region->y + entry->y,
                              entry->width, entry->height});
        }
        break;
      default: throw std::logic_error(std::string(gauge->name) + ": unknown mouse entry type");
    }
  }
}

void PanelDriver::service_all(uint32_t code, uint32_t extra) {
  for (GaugeHeader* gauge : gauges_) host_.service(gauge, code, extra);
}

const std::vector<double>& PanelDriver::frame() {
  for (size_t g = 0; g < gauges_.size(); ++g) {
    host_.service(gauges_[g], kServiceUpdate);
    for (size_t site = first_site_of_gauge_[g]; site < first_site_of_gauge_[g + 1]; ++site) {
      values_[site] = update(site);
    }
  }
  // The same vector is overwritten by the next frame, so a caller that keeps values must copy
  // them.
  return values_;
}

double PanelDriver::update(size_t site) {
  const SimState& state = host_.state();
  for (size_t i = site_fills_[site].begin; i < site_fills_[site].end; ++i) {
    fills_[i].variable->value = state.token(fills_[i].token);
  }
  return host_.call_update(sites_[site].callback, sites_[site].element);
}

int32_t PanelDriver::click(const MouseAction& action) {
  return host_.click(action.entry->handler, kHandlerArgument1, kHandlerArgument2);
}

const MouseAction& PanelDriver::action_at(const std::string& gauge_name, int32_t x,
                                          int32_t y) const {
  for (const MouseAction& action : actions_) {
    // The right and bottom edges are excluded: left 45 with width 10 holds x 45 to 54. Where boxes
    // overlap, the earliest collected action wins.
    if (gauge_name == action.gauge->name && x >= action.left && x < action.left + action.width &&
        y >= action.top && y < action.top + action.height) {
      return action;
    }
  }
  throw std::invalid_argument("no mouse action of " + gauge_name + " at " + std::to_string(x) +
                              "," + std::to_string(y));
}

std::vector<uint32_t> PanelDriver::embedded_tokens() const {
  std::vector<uint32_t> tokens;
  for (const Filled& fill : fills_) tokens.push_back(fill.token);
  std::sort(tokens.begin(), tokens.end());
  // unique drops only adjacent repeats, hence the sort before it.
  tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
  return tokens;
}
