// corvane-module-frame-cost: runs whole frames of all the module's gauges (service code 6
// and every update callback, through the host cycle) inside measured_frames(), so that
// valgrind --tool=callgrind --toggle-collect=measured_frames counts only those. The module's
// own share is what callgrind attributes to the module's object (scripts/module_frame_cost.sh).
//
//   corvane-module-frame-cost FRAMES
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/cycle/panel_cycle.h"
#include "bench/host/element_access.h"
#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"
#include "bench/project_paths.h"

using cycle::PanelCycle;
using host::HostSession;

extern "C" __attribute__((noinline)) void measured_frames(PanelCycle& cycle, int frames) {
  for (int i = 0; i < frames; ++i) cycle.frame();
}

namespace {

constexpr int kDefaultFrames = 100;

// Runs the measured frames; 1 when the module cannot be run.
int measure(int frames) {
  try {
    HostSession session(
        host::load_elf_module((project::program_dir() / CORVANE_ELF_FROM_PROGRAM).string(),
                              project::shipped_module().string()));
    std::vector<std::string> names;
    for (GaugeHeader* g : host::gauges_of(session.linkage())) names.push_back(g->name);
    for (const char* name :
         {"Electricity", "FlightDirector", "LIGHT_back", "LIGHT_left", "LIGHT_FO"}) {
      session.state().publish_i32(name, 1);
    }
    session.state().publish_f64("AUTOPILOT_bank", 10.0);
    const struct {
      uint32_t token;
      double value;
    } tokens[] = {{84, 277}, {80, 20},   {78, -4},  {70, -546}, {45, 240}, {107, 260},
                  {40, -60}, {31, 12.4}, {44, 1},   {41, -30},  {61, 165}, {116, 150},
                  {853, 1},  {550, 310}, {59, 280}, {39, 220},  {794, 25}, {793, -3}};
    for (const auto& t : tokens) session.state().set_token(t.token, t.value);
    PanelCycle cycle(session, names);
    cycle.open();
    cycle.frame();  // the first frame links and settles; it is not measured
    measured_frames(cycle, frames);
    std::printf("%zu gauges, %d frames measured\n", names.size(), frames);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "corvane-module-frame-cost: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<int> frames;
  cli::Command command(cli::Program{"corvane-module-frame-cost"},
                       "Runs whole frames of all the module's gauges inside measured_frames(), for "
                       "callgrind\nto count (scripts/module_frame_cost.sh).",
                       "[FRAMES]");
  command.words("FRAMES", "the frames measured; default: 100", [&frames](const std::string& word) {
    if (frames) throw cli::UsageError("unexpected argument \"" + word + "\"");
    frames = cli::whole_number("FRAMES", word, 1);
  });
  return cli::run(command, std::vector<std::string>(argv + 1, argv + argc),
                  [&frames] { return measure(frames.value_or(kDefaultFrames)); });
}
