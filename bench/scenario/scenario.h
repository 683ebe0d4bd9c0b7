// A timed run of the panel: frame rate, duration, the simulator's state at the start, how it
// changes (keyframes, interpolated), and what happens at given moments (events). The file
// format is docs/scenarios.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/host/panel_light.h"
#include "sim_keys.h"

namespace scenario {

enum class Interpolation {
  kLinear,  // straight from the previous point
  kSmooth,  // eased in and out (smoothstep)
  kStep,    // holds the previous value, then jumps at the keyframe's time
};

struct KeyValue {
  SimKey key;
  double value;
};

struct Keyframe {
  double time;
  Interpolation interpolation = Interpolation::kLinear;
  std::vector<KeyValue> values;
  int line = 0;
};

struct Click {
  std::string gauge;  // a gauge of the panel
  int x;              // gauge pixels, as the gauge's mouse table counts them
  int y;
};

struct Event {
  enum class Kind { kClick, kSwitch, kPower, kLight };
  Kind kind;
  double time;
  int line = 0;
  Click click{};                                    // kClick
  std::vector<KeyValue> switches;                   // kSwitch: named variables and their new values
  bool power_on = false;                            // kPower
  host::PanelLight light = host::PanelLight::kDay;  // kLight
};

// Values the player works out from others instead of keyframes: the heading flown from the
// turn rate, and the RMI's relative bearings from the heading and where the stations lie.
struct Flight {
  bool heading_from_turn_rate = false;     // heading = the initial heading + the turn so far
  std::vector<KeyValue> station_bearings;  // a relative-bearing token (39, 550, 59) and its
                                           // station's magnetic bearing, degrees
};

struct SheetMoment {
  double time;
  std::string caption;
};

struct Scenario {
  std::string file;  // where it was read from, for messages
  std::string name;
  std::string description;
  double frame_rate = 0.0;           // frames per second
  double duration = 0.0;             // seconds
  int png_every = 1;                 // write every n-th frame as a PNG
  std::optional<std::string> panel;  // panel.cfg to use, relative to the scenario file
  int panel_line = 0;                // where "panel" is, for messages

  std::vector<KeyValue> initial;         // tokens and named variables at time 0
  std::vector<std::string> unpublished;  // named variables no other module publishes
  host::PanelLight initial_light = host::PanelLight::kDay;
  std::vector<Keyframe> keyframes;  // in increasing time
  std::vector<Event> events;        // in increasing time (file order among equals)
  Flight flight;
  std::vector<SheetMoment> sheet;

  int frame_count() const;  // frames at times 0, 1/rate, ... below duration
  double frame_time(int frame) const { return frame / frame_rate; }
};

}  // namespace scenario
