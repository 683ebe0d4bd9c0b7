/*
 * Turns a scenario into values set on the simulator's state. The constructor builds a track for
 * each keyframed key, start() publishes the starting values, and advance_to() evaluates the tracks
 * at a frame's time, works out the flown heading and bearings, then applies the events that have
 * come due. That order matters: the bearings read the heading just set, and an event may overwrite
 * what a track wrote. The player holds references to the scenario and the state, so both must
 * outlive it.
 */
#include "scenario_player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bench/host/sim_state.h"
#include "module/tokens.h"

using host::SimState;

namespace scenario {

namespace {

// Events due "at" a frame's time still count when rounding put them a hair later.
constexpr double kTimeSlack = 1e-9;

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by a full
// turn: -30 gives 330, and 720 gives 0.
double wrap_degrees(double a) {
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

bool is_angle(const SimKey& key) {
  return key.kind == SimKey::Kind::kToken && is_angle_token(key.token);
}

bool steps_only(const SimKey& key) {
  if (key.kind != SimKey::Kind::kNamed) return false;
  const NamedVariableInfo* info = find_named_variable(key.name);
  return info && !info->f64;
}

}  // namespace

double interpolate(double from, double to, double share, Interpolation how, bool angle) {
  double f = share;
  switch (how) {
    case Interpolation::kLinear: break;
    case Interpolation::kSmooth: f = share * share * (3.0 - 2.0 * share); break;
    case Interpolation::kStep: f = share >= 1.0 ? 1.0 : 0.0; break;
  }
  if (!angle) return from + (to - from) * f;
  // The difference is folded into -180..180: from 350 to 10 it is -340, which becomes 20, so half
  // way gives 360, wrapped to 0.
  double step = std::fmod(to - from, 360.0);
  if (step > 180.0) step -= 360.0;
  if (step < -180.0) step += 360.0;
  return wrap_degrees(from + step * f);
}

// Over a whole segment both the linear and the smooth shape have an area of 0.5, so a change from
// 0 to 10 integrates to 5 either way.
double interpolation_integral(double from, double to, double share, Interpolation how) {
  double shape = 0.0;  // the integral of the shape alone
  switch (how) {
    case Interpolation::kLinear: shape = share * share / 2.0; break;
    case Interpolation::kSmooth: shape = share * share * share * (1.0 - share / 2.0); break;
    case Interpolation::kStep: break;  // `to` only at the very end: no area
  }
  return from * share + (to - from) * shape;
}

ScenarioPlayer::ScenarioPlayer(const Scenario& scenario, SimState& sim)
    : scenario_(scenario), sim_(sim), light_(scenario.initial_light) {
  std::map<SimKey, double> initial;
  for (const KeyValue& kv : scenario.initial) initial[kv.key] = kv.value;
  const auto initial_token = [&](uint32_t token) {
    const auto given = initial.find({SimKey::Kind::kToken, token, {}});
    return given == initial.end() ? 0.0 : given->second;
  };
  initial_heading_ = initial_token(token::kHeading);
  initial_turn_rate_ = initial_token(token::kTurnRate);
  for (const Keyframe& frame : scenario.keyframes) {
    for (const KeyValue& kv : frame.values) {
      Track& track = tracks_[kv.key];
      if (track.points.empty()) {
        const auto given = initial.find(kv.key);
        track.points.push_back(
            {0.0, given == initial.end() ? 0.0 : given->second, Interpolation::kLinear});
      }
      const Interpolation how = steps_only(kv.key) ? Interpolation::kStep : frame.interpolation;
      // A keyframe at time 0 replaces the seeded point instead of following it, so the points'
      // times strictly increase and no segment has a zero span to divide by.
      if (frame.time == 0.0) {
        track.points.front() = {0.0, kv.value, how};
      } else {
        track.points.push_back({frame.time, kv.value, how});
      }
    }
  }
}

void ScenarioPlayer::start() {
  for (const NamedVariableInfo& info : named_variable_infos()) {
    bool unpublished = false;
    for (const std::string& name : scenario_.unpublished) unpublished |= name == info.name;
    if (unpublished) continue;
    if (info.f64) sim_.publish_f64(info.name, 0.0);
    else sim_.publish_i32(info.name, 0);
  }
  // These come after the zeros above, which would otherwise overwrite them, and before fly(),
  // which reads the heading they set.
  for (const KeyValue& kv : scenario_.initial) set(kv.key, kv.value);
  fly(0.0);
}

std::vector<const Event*> ScenarioPlayer::advance_to(int frame) {
  if (frame <= last_frame_) throw std::logic_error("scenario frames must come in increasing order");
  last_frame_ = frame;
  const double time = scenario_.frame_time(frame);
  for (auto& [key, track] : tracks_) {
    if (track.finished) continue;
    set(key, track_value(key, track, time));
    // Marked only after the value is set, so the last keyframe's value is written even when no
    // frame falls exactly on its time.
    track.finished = time >= track.points.back().time;
  }
  fly(time);
  std::vector<const Event*> clicks;
  // The index only moves forward, so an event is applied once, and events of skipped frames are
  // caught up here. This relies on the events being sorted by time.
  while (next_event_ < scenario_.events.size() &&
         scenario_.events[next_event_].time <= time + kTimeSlack) {
    const Event& event = scenario_.events[next_event_++];
    switch (event.kind) {
      case Event::Kind::kClick: clicks.push_back(&event); break;
      case Event::Kind::kSwitch:
        for (const KeyValue& kv : event.switches) set(kv.key, kv.value);
        break;
      case Event::Kind::kPower: sim_.publish_i32("Electricity", event.power_on ? 1 : 0); break;
      case Event::Kind::kLight: light_ = event.light; break;
    }
  }
  return clicks;
}

void ScenarioPlayer::set(const SimKey& key, double value) {
  if (key.kind == SimKey::Kind::kToken) {
    sim_.set_token(key.token, value);
    return;
  }
  const NamedVariableInfo* info = find_named_variable(key.name);
  if (info && info->f64) sim_.publish_f64(key.name, value);
  else sim_.publish_i32(key.name, static_cast<int32_t>(std::lround(value)));
}

// Between points the share is below 1, so a step holds the old value until the keyframe's time is
// reached. Linear from 0 at 0 s to 10 at 2 s gives 2.5 at 0.5 s.
double ScenarioPlayer::track_value(const SimKey& key, const Track& track, double time) const {
  const std::vector<TrackPoint>& p = track.points;
  if (time <= p.front().time) return p.front().value;
  for (size_t i = 1; i < p.size(); ++i) {
    if (time < p[i].time) {
      const double share = (time - p[i - 1].time) / (p[i].time - p[i - 1].time);
      return interpolate(p[i - 1].value, p[i].value, share, p[i].how, is_angle(key));
    }
  }
  return is_angle(key) ? wrap_degrees(p.back().value) : p.back().value;
}

// Sums the segments passed, the last one only up to `time`, then holds the final rate. A linear
// rise from 0 to 546 over 2 s gives 546, about 3 degrees.
double ScenarioPlayer::turn_so_far(double time) const {
  const auto track = tracks_.find({SimKey::Kind::kToken, token::kTurnRate, {}});
  if (track == tracks_.end()) return initial_turn_rate_ * time;
  const std::vector<TrackPoint>& p = track->second.points;  // the first at time 0
  double total = 0.0;
  for (size_t i = 1; i < p.size() && p[i - 1].time < time; ++i) {
    const double span = p[i].time - p[i - 1].time;
    const double share = std::min(1.0, (time - p[i - 1].time) / span);
    total += span * interpolation_integral(p[i - 1].value, p[i].value, share, p[i].how);
  }
  if (time > p.back().time) total += (time - p.back().time) * p.back().value;
  return total;
}

void ScenarioPlayer::fly(double time) {
  const Flight& flight = scenario_.flight;
  if (flight.heading_from_turn_rate) {
    sim_.set_token(token::kHeading,
                   wrap_degrees(initial_heading_ + turn_so_far(time) * kTurnRateDegreesPerUnit));
  }
  // Read back from the simulator, so the bearings follow the heading whether it was flown,
  // keyframed or only given at the start. A station at 90 with heading 120 gives 330.
  const double heading = sim_.token(token::kHeading);
  for (const KeyValue& station : flight.station_bearings) {
    sim_.set_token(station.key.token, wrap_degrees(station.value - heading));
  }
}

}  // namespace scenario
