#include "scenario_player.h"

#include <cmath>
#include <stdexcept>

using host::SimState;

namespace scenario {

namespace {

// Events due "at" a frame's time still count when rounding put them a hair later.
constexpr double kTimeSlack = 1e-9;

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
  double step = std::fmod(to - from, 360.0);
  if (step > 180.0) step -= 360.0;
  if (step < -180.0) step += 360.0;
  return wrap_degrees(from + step * f);
}

ScenarioPlayer::ScenarioPlayer(const Scenario& scenario, SimState& sim)
    : scenario_(scenario), sim_(sim), light_(scenario.initial_light) {
  std::map<SimKey, double> initial;
  for (const KeyValue& kv : scenario.initial) initial[kv.key] = kv.value;
  for (const Keyframe& frame : scenario.keyframes) {
    for (const KeyValue& kv : frame.values) {
      Track& track = tracks_[kv.key];
      if (track.points.empty()) {
        const auto given = initial.find(kv.key);
        track.points.push_back(
            {0.0, given == initial.end() ? 0.0 : given->second, Interpolation::kLinear});
      }
      const Interpolation how = steps_only(kv.key) ? Interpolation::kStep : frame.interpolation;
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
  for (const KeyValue& kv : scenario_.initial) set(kv.key, kv.value);
}

std::vector<const Event*> ScenarioPlayer::advance_to(int frame) {
  if (frame <= last_frame_) throw std::logic_error("scenario frames must come in increasing order");
  last_frame_ = frame;
  const double time = scenario_.frame_time(frame);
  for (auto& [key, track] : tracks_) {
    if (track.finished) continue;
    set(key, track_value(key, track, time));
    track.finished = time >= track.points.back().time;
  }
  std::vector<const Event*> clicks;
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

}  // namespace scenario
