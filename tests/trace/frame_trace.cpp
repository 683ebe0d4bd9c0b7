// The traced frames. Each line is one call into the module and what came of it: the value
// returned, the hidden bits after a service call, and every call the module made into the
// host meanwhile (names linked, tokens refreshed, events sent, element-list operations).
#include "frame_schedule.h"
#include "bench/host/sim_state.h"
#include "module/service_codes.h"
#include "module/tokens.h"
#include "module/tree.h"
#include "panel_trace.h"

using host::Axis;
using host::ElementListCall;
using host::HostSession;
using host::PlacedElement;
using host::SentEvent;
using host::SimState;

namespace {

// Codes no gauge acts on; sent once to every gauge to show they change nothing.
constexpr uint32_t kIgnoredServiceCodes[] = {0, 1, 3, 5, 7, 8, 13};
// What the host hands the second argument of routine_2 and routine_5.
constexpr uint32_t kRoutineValue = 0x1234;

class FrameTracer {
 public:
  FrameTracer(HostSession& host, void* instance_handle, TraceLines& out)
      : host_(host),
        sim_(host.state()),
        out_(out),
        gauges_(host::gauges_of(host.linkage())),
        instance_handle_(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance_handle))) {}

  void run() {
    const auto records_at_load = owned_records();
    sim_.clear_logs();
    host_.start();
    out_.add("module_start" + host_calls());
    shared_routines();

    out_.add("-- install and link before any variable is published");
    service_all(kServiceInstall, instance_handle_);
    service_all(kServiceLink);
    set_tokens(0, true);
    frame("unpublished", kTracedFrames[0]);

    out_.add("-- publish and link again");
    publish(kTracedFrames[0]);
    service_all(kServiceLink);
    for (int f = 0; f < kTracedFrameCount; ++f) {
      set_tokens(kTracedFrames[f].token_phase, false);
      publish(kTracedFrames[f]);
      frame(dec(f), kTracedFrames[f]);
    }

    out_.add("-- codes the module ignores");
    for (uint32_t code : kIgnoredServiceCodes) service_all(code);

    out_.add("-- release, then click and update without sound");
    const FrameInputs& last = kTracedFrames[kTracedFrameCount - 1];
    service_all(kServiceRelease);
    click_all(1);
    frame("released", last);

    out_.add("-- a second life after release");
    service_all(kServiceInstall, instance_handle_);
    service_all(kServiceLink);
    frame("reinstalled", last);
    click_all(1);
    frame("reinstalled clicked", last);
    service_all(kServiceRelease);

    host_.end();
    out_.add("module_end" + host_calls());
    out_.add(std::string("records unchanged but for hidden bits ") +
             yes_no(owned_records() == records_at_load));
  }

 private:
  // Every call the module made into the host since the last line, then forgotten.
  std::string host_calls() {
    std::string text;
    if (!sim_.linked_names.empty()) {
      text += " | linked";
      for (const std::string& name : sim_.linked_names) text += " " + name;
    }
    if (!sim_.refreshed_tokens.empty()) {
      text += " | refreshed";
      for (uint32_t token : sim_.refreshed_tokens) text += " " + dec(token);
    }
    if (!sim_.events.empty()) {
      text += " | events";
      for (const SentEvent& e : sim_.events) text += " " + hex(e.event) + "=" + dec(e.value);
    }
    for (const ElementListCall& call : sim_.element_list_calls) {
      text += " | list op " + dec(call.op) + " root " + root_name(call.root) + " value " +
              hex(call.value);
    }
    sim_.clear_logs();
    return text;
  }

  std::string root_name(const ElementHeader* root) const {
    for (GaugeHeader* g : gauges_) {
      if (gauge_root(g) == root) return std::string(g->name);
    }
    return root ? "unknown" : "null";
  }

  std::string hidden(GaugeHeader* g) {
    std::string pattern;
    for (const PlacedElement& placed : host::tree_in_order(g)) {
      pattern += (placed.element->image_flags & kHidden) ? '1' : '0';
    }
    return pattern;
  }

  // Each shared routine through every header, with the value the host's operation returned.
  void shared_routines() {
    for (GaugeHeader* g : gauges_) {
      // clang-format off
      const uint32_t results[] = {
          host_.routine(g, 1),         host_.routine(g, 2, kRoutineValue), host_.routine(g, 3),
          host_.routine(g, 4),         host_.routine(g, 5, kRoutineValue + 1),
          host_.routine(g, 6),         host_.routine(g, 7),
      };
      // clang-format on
      // Calls in a braced list run in order, so the log holds op 1 to 7 in turn.
      out_.add(std::string("routines via ") + g->name + " ->" + list_results(results) +
               host_calls());
    }
  }

  static std::string list_results(const uint32_t (&results)[7]) {
    std::string text;
    for (uint32_t r : results) text += " " + hex(r);
    return text;
  }

  void service_all(uint32_t code, uint32_t extra = 0) {
    for (GaugeHeader* g : gauges_) {
      host_.service(g, code, extra);
      out_.add(std::string(g->name) + " service " + dec(code) + host_calls() + " | hidden " +
               hidden(g));
    }
  }

  void set_tokens(int phase, bool first) {
    for (uint32_t t = 1; t <= kHighestTracedToken; ++t) {
      const bool knob_driven = t == token::kCourse || t == token::kHeadingBug;
      if (!knob_driven) sim_.set_token(t, traced_token_value(t, phase));
    }
    if (first) {
      sim_.set_token(token::kCourse, kInitialCourse);
      sim_.set_token(token::kHeadingBug, kInitialHeadingBug);
    }
  }

  void publish(const FrameInputs& in) {
    sim_.publish_i32("Electricity", in.electricity);
    sim_.publish_i32("LIGHT_back", in.light_back);
    sim_.publish_i32("LIGHT_left", in.light_left);
    sim_.publish_i32("LIGHT_FO", in.light_first_officer);
    sim_.publish_i32("FlightDirector", in.flight_director);
    sim_.publish_f64("AUTOPILOT_bank", in.autopilot_bank);
  }

  // One frame of every gauge: service code 6, then every update callback in tree order.
  void frame(const std::string& label, const FrameInputs& in) {
    out_.add("frame " + label + ": Electricity " + dec(in.electricity) + " LIGHT_back " +
             dec(in.light_back) + " LIGHT_left " + dec(in.light_left) + " LIGHT_FO " +
             dec(in.light_first_officer) + " FlightDirector " + dec(in.flight_director) +
             " AUTOPILOT_bank " + num(in.autopilot_bank) + " phase " + dec(in.token_phase) +
             " course " + num(sim_.token(token::kCourse)) + " bug " +
             num(sim_.token(token::kHeadingBug)));
    for (GaugeHeader* g : gauges_) {
      host_.service(g, kServiceUpdate);
      out_.add(std::string("  ") + g->name + " service 6" + host_calls() + " | hidden " +
               hidden(g));
      for (const PlacedElement& placed : host::tree_in_order(g)) {
        for (Axis axis : host::axes_of(placed.element->kind)) {
          if (!update_callback(placed.element, axis)) continue;
          const double value = host_.update(placed.element, axis);
          out_.add("    " + placed.path + " " + axis_name(axis) + " " + num(value) + host_calls());
        }
      }
    }
    click_all(in.knob_clicks);
  }

  // Rounds of clicks on every mouse action with a handler of every gauge, in table order.
  // In each round the k-th such action is clicked 1 to 3 times, the count turning with the
  // round, so the knobs' steps do not cancel out and every selector comes to both positions.
  void click_all(int rounds) {
    constexpr int kClickCounts = 3;
    for (int n = 0; n < rounds; ++n, ++click_round_) {
      for (GaugeHeader* g : gauges_) {
        int k = 0;
        for (int i = 0; i < host::kMaxMouseEntries; ++i) {
          const MouseRect& r = g->mouse_table[i];
          if (r.rect_type == kMouseEndOfTable) break;
          if (r.rect_type != kMouseAction || !r.handler) continue;
          const int clicks = (k++ + click_round_) % kClickCounts + 1;
          for (int c = 0; c < clicks; ++c) {
            const int32_t result = host_.click(r.handler, static_cast<uint32_t>(i), r.mouse_flags);
            out_.add(std::string("  click ") + g->name + " mouse " + dec(i) + " -> " + dec(result) +
                     host_calls());
          }
        }
      }
    }
  }

  std::vector<std::vector<uint8_t>> owned_records() {
    std::vector<std::vector<uint8_t>> records;
    for (GaugeHeader* g : gauges_) {
      for (const PlacedElement& placed : host::tree_in_order(g)) {
        records.push_back(host::module_owned_bytes(placed.element));
      }
    }
    return records;
  }

  HostSession& host_;
  SimState& sim_;
  TraceLines& out_;
  std::vector<GaugeHeader*> gauges_;
  uint32_t instance_handle_;
  int click_round_ = 0;
};

}  // namespace

void trace_frames(HostSession& host, void* instance_handle, TraceLines& out) {
  FrameTracer(host, instance_handle, out).run();
}
