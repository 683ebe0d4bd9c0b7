// `corvane-bench render --flightgear [HOST:]PORT --seconds S` and `render --replay FILE`:
// the panel driven by FlightGear's packets, live or recorded, at the panel's 18 frames a
// second, each frame using the newest packet. The run starts at the first packet or once the
// stream is steady, and may end as soon as FlightGear has answered the clicks' knob settings.
// Writes the frames, the sheet and the clicks through the render driver a scenario render
// uses (bench/run/render_driver.h), on as many jobs, and inputs.csv: per frame FlightGear's
// sim time, the link's state and every token and cockpit variable the module was given.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/run/panel_run.h"
#include "bench/run/render_driver.h"
#include "bench/run/render_plan.h"
#include "fg_live_options.h"
#include "fg_packet_timeline.h"

namespace flightgear {

// The module, panel, window and pictures as for every panel front end; FlightGear live as
// the viewer takes it (listen: [HOST:]PORT of corvane-out; send: HOST:PORT of corvane-in);
// the length (live: needed; replay: default all), the frames written, the output folder (by
// default build/render/<name>) and the jobs as for every render.
struct FgRenderOptions : run::PanelOptions,
                         FgLiveOptions,
                         run::RenderPlan,
                         run::RenderOutputOptions {
  std::optional<std::string> replay;  // a recording instead of a live port
  std::optional<std::string> record;  // write what arrives as a recording
  double wait = 90.0;                 // live: seconds to wait for the start
  // Start once the stream has been steady this long (SteadyLink) rather than at the first
  // packet; without that within the wait, start then all the same.
  std::optional<double> steady;
  bool until_answered = false;  // end once FlightGear has answered the clicks' knob settings
  std::string name;             // output name; default "flightgear" or the recording's
  std::vector<TimedClick> clicks;
};

// The frames, sheet and sound as every render writes them, and what FlightGear's side gave.
struct FgRenderResult : run::RenderResult {
  double waited = 0.0;       // seconds from listening (a recording's start) to the start
  bool steady = false;       // the start came with the stream steady for the time asked
  bool ended_early = false;  // before --seconds: FlightGear answered every knob setting
  double ended_at = 0.0;     // seconds from the start to the end of the last frame
  uint64_t datagrams = 0;
  uint64_t packets = 0;                     // good packets taken
  uint64_t refused = 0;                     // malformed or out of order
  int frames_lost = 0;                      // frames drawn with the link lost
  double largest_heading_difference = 0.0;  // FlightGear's heading vs the HSI card, powered
  std::vector<double> round_trips;          // knob to agreeing packet, seconds
  uint64_t settings_unanswered = 0;
  std::string inputs;  // "<out>/inputs.csv"
  std::string last_problem;
};

// Throws std::runtime_error for files at fault, a port it cannot listen on, or no packet
// within the wait.
FgRenderResult run_flightgear_render(const FgRenderOptions& options, std::ostream& progress);

}  // namespace flightgear
