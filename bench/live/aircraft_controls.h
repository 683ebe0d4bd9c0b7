// The simulated aircraft as a live panel's controls see it (the viewer's strip, the page's
// sliders): every token the instruments read, "AUTOPILOT_bank", the switches other gauge
// modules would publish, and the panel's day or night. Each control reads and writes the
// simulated simulator directly, so the knobs' events and a scenario's tracks show in the
// controls as they happen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/host/panel_light.h"

namespace host {
class SimState;
}  // namespace host

namespace live {

enum class ControlKind {
  kToken,        // a simulator token, on a slider
  kNamedNumber,  // a 64-bit named variable, on a slider
  kSwitch,       // a 32-bit named variable, on or off
  kNight,        // the panel's light: day or night
};

struct ControlDefinition {
  const char* label;
  ControlKind kind;
  uint32_t token;    // kToken
  const char* name;  // kNamedNumber, kSwitch
  double min;        // slider range
  double max;
  double step;   // one press of an arrow key, one notch of the wheel
  bool angle;    // degrees on a circle: wraps round into [0, 360)
  int decimals;  // shown after the point
  const char* unit;
  double initial;  // the state without a scenario
  char key;        // switches: the key that flips it
};

class AircraftControls {
 public:
  AircraftControls(host::SimState& sim, host::PanelLight& light) : sim_(&sim), light_(&light) {}
  // The controls of another simulator and light from now on: a run opened again.
  void attach(host::SimState& sim, host::PanelLight& light) {
    sim_ = &sim;
    light_ = &light;
  }

  // In the order the strip shows them: switches first, then by instrument.
  static const std::vector<ControlDefinition>& definitions();
  size_t size() const { return definitions().size(); }
  const ControlDefinition& definition(size_t i) const { return definitions()[i]; }

  // A powered aircraft in level flight on a DME course: every named variable published.
  void set_initial_state();

  // Nullopt for a named variable that nothing publishes.
  std::optional<double> value(size_t i) const;
  // A slider's value is kept in its range (an angle wrapped round instead); a switch gets
  // 1 for any value other than 0.
  void set(size_t i, double value);
  // Moves a slider by whole steps from its current value; flips a switch.
  void step(size_t i, int steps);
  void flip(size_t i);
  bool is_slider(size_t i) const;

  // "300.0°", "on", "off", "not published".
  std::string value_text(size_t i) const;
  // What the value means on the instruments, for the control's tooltip.
  std::string meaning(size_t i) const;
  // The switch a key flips (letters match without regard to case).
  std::optional<size_t> switch_for_key(char key) const;

 private:
  host::SimState* sim_;
  host::PanelLight* light_;
};

}  // namespace live
