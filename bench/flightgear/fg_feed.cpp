/*
 * Carries values both ways between FlightGear's packets and the simulator state. In a frame,
 * apply() runs first: it writes a newly arrived packet into the tokens and lays the pilot's held
 * settings over it. after_frame() then turns new knob events into held settings and sends them.
 * The slots course_ and bug_ join the two halves: after_frame() fills them, and apply() empties
 * them once they are answered or given up.
 */
#include "fg_feed.h"

#include <cmath>
#include <cstdio>

#include "bench/host/sim_state.h"
#include "fg_conversions.h"
#include "fg_mapping.h"
#include "module/tokens.h"

using host::SentEvent;
using host::SimState;

namespace flightgear {

std::string format_pilot_settings(double course, double heading_bug) {
  // Rounding comes before wrapping: 359.6 becomes 360 and then 0, while the other order would
  // print 360.
  char line[48];
  std::snprintf(line, sizeof line, "%.0f,%.0f\n", wrap_degrees(std::round(course)),
                wrap_degrees(std::round(heading_bug)));
  return line;
}

FgFeed::FgFeed(std::function<bool(const std::string&)> send) : send_(std::move(send)) {}

void FgFeed::settle(Held& held, double packet_value, double arrival) {
  // Compared round the circle, so a packet's 359.7 agrees with a held 0, being 0.3 apart.
  if (degrees_apart(packet_value, held.value) <= kAgreementDegrees) {
    round_trips_.push_back(arrival - held.set_at);
    held.set_at = -1.0;  // answered
  }
}

void FgFeed::apply(SimState& sim, double now) {
  const std::optional<FgPacket>& packet = link_.newest();
  if (!packet) return;
  const bool fresh = link_.newest_arrival() != applied_arrival_;
  if (fresh) {
    applied_arrival_ = link_.newest_arrival();
    apply_fg_packet(*packet, sim);
  }
  for (std::optional<Held>* held : {&course_, &bug_}) {
    if (!*held) continue;
    // Reads the packet's value back through the token, so this must come before the held value is
    // written over it. On a frame without a new packet the token may still hold the pilot's value,
    // which would agree with itself.
    if (fresh) settle(**held, sim.token((*held)->token), link_.newest_arrival());
    const double waited = now - (*held)->set_at;
    if ((*held)->set_at < 0.0) {
      held->reset();
    } else if (waited > kAnswerWaitSeconds) {
      ++unanswered_;
      held->reset();
    } else if (waited <= kPilotHoldSeconds) {
      // Between the hold time and the answer wait neither branch runs: the packet's value shows,
      // but the slot still waits for a late answer.
      sim.set_token((*held)->token, (*held)->value);
    }
  }
}

void FgFeed::after_frame(SimState& sim, double now) {
  bool changed = false;
  // Several clicks of one knob in a frame overwrite the same slot, so only the last value is sent
  // and timed.
  for (; events_seen_ < sim.events.size(); ++events_seen_) {
    const SentEvent& event = sim.events[events_seen_];
    std::optional<Held>* held = event.event == host::kEventCourse       ? &course_
                                : event.event == host::kEventHeadingBug ? &bug_
                                                                        : nullptr;
    if (!held) continue;
    const uint32_t token = event.event == host::kEventCourse ? token::kCourse : token::kHeadingBug;
    *held = Held{token, double(event.value), now, -1.0};
    changed = true;
  }
  if (!send_) {
    course_.reset();  // nothing to wait for: the next packet has the last word
    bug_.reset();
    return;
  }
  bool due = changed;
  for (const std::optional<Held>* held : {&course_, &bug_}) {
    // Only while held: later, FlightGear's own value (its pilot's, perhaps) has the word.
    if (*held && now - (*held)->set_at <= kPilotHoldSeconds &&
        now - (*held)->sent_at >= kResendSeconds) {
      due = true;
    }
  }
  if (due) send_settings(sim, now);
}

int FgFeed::settings_awaited() const { return int(course_.has_value()) + int(bug_.has_value()); }

void FgFeed::send_settings(const SimState& sim, double now) {
  // A datagram always carries both settings; the one not held goes out as its token stands.
  const double course = course_ ? course_->value : sim.token(token::kCourse);
  const double bug = bug_ ? bug_->value : sim.token(token::kHeadingBug);
  if (send_(format_pilot_settings(course, bug))) {
    ++sent_;
  } else {
    send_error_ = "could not send the knob settings to FlightGear";
  }
  // Stamped after a failed send too, so the retry waits kResendSeconds instead of coming every
  // frame.
  if (course_) course_->sent_at = now;
  if (bug_) bug_->sent_at = now;
}

}  // namespace flightgear
