// Plays a scenario into the simulated simulator, frame by frame: the initial state, the
// keyframe tracks and the events that fall due. Clicks are handed back to the caller, who
// owns the panel; everything else the player applies itself.
//
// A key (token or named variable) that appears in keyframes follows a track from its
// initial value at time 0 (0 when the scenario gives none) through its keyframes; each
// segment is shaped by the interpolation of the keyframe it arrives at; angle tokens go the
// short way round and stay in [0, 360); 32-bit named variables always step. A track drives
// its key until the first frame at or after its last keyframe; from then on the key keeps
// its value, so an event (a knob click changing the course) can change it.
//
// With the scenario's Flight the heading is flown from the turn rate, its track integrated
// exactly, so the heading at a time is the same at every frame rate; and each relative
// bearing it names follows the heading, its station fixed. Both are set after the tracks.
#pragma once

#include <map>
#include <vector>

#include "scenario.h"

namespace host {
class SimState;
}  // namespace host

namespace scenario {

class ScenarioPlayer {
 public:
  ScenarioPlayer(const Scenario& scenario, host::SimState& sim);

  // Publishes every named variable (except those the scenario leaves unpublished) and sets
  // the initial values. Call once, before the gauges are opened.
  void start();
  // The light at the start night, whatever the scenario's initial light, so that its events
  // change it as they would have changed that.
  void start_at_night() { light_ = host::PanelLight::kNight; }

  // Brings the simulator to the time of `frame` (frames must come in increasing order):
  // the tracks' values first, then the events due since the previous frame in time order.
  // Returns the clicks among those events, for the caller to perform, in order.
  std::vector<const Event*> advance_to(int frame);

  host::PanelLight light() const { return light_; }

 private:
  struct TrackPoint {
    double time;
    double value;
    Interpolation how;
  };
  struct Track {
    std::vector<TrackPoint> points;
    bool finished = false;
  };

  void set(const SimKey& key, double value);
  double track_value(const SimKey& key, const Track& track, double time) const;
  // The turn rate's integral from 0 to `time`, in its own units times seconds.
  double turn_so_far(double time) const;
  void fly(double time);

  const Scenario& scenario_;
  host::SimState& sim_;
  std::map<SimKey, Track> tracks_;
  double initial_heading_ = 0.0;
  double initial_turn_rate_ = 0.0;
  size_t next_event_ = 0;
  int last_frame_ = -1;
  host::PanelLight light_;
};

// The value between two track points at share f (0..1) of the way, shaped by `how`;
// `angle` takes the short way round and keeps the result in [0, 360).
double interpolate(double from, double to, double share, Interpolation how, bool angle);

// The integral of interpolate(from, to, s, how, false) over s from 0 to `share` (0..1).
double interpolation_integral(double from, double to, double share, Interpolation how);

// Degrees a second for one unit of the turn-rate token: 1/65536 of a circle a second, so
// 546 is a standard-rate turn (3 degrees a second).
constexpr double kTurnRateDegreesPerUnit = 360.0 / 65536.0;

}  // namespace scenario
