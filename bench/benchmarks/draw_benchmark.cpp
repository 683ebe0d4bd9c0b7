// corvane-draw-benchmark: frames per second of drawing the whole panel, every gauge at its
// own size side by side, from one frame's state (no PNG encoding), against a plain blit of
// the same pictures: every shown element's picture copied untransformed to its position.
//
//   corvane-draw-benchmark [--seconds S] [--module FILE] [--pictures DIR]
// The module is the shipped corvane.gau by default, drawn from its own bitmap resources.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/cli/command_line.h"
#include "bench/cli/file_words.h"
#include "bench/cycle/panel_cycle.h"
#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"
#include "bench/host/module_file.h"
#include "bench/layout/panel_layout.h"
#include "bench/project_paths.h"
#include "bench/render/panel_renderer.h"
#include "bench/picture/picture.h"
#include "bench/run/picture_choice.h"
#include "bench/run/render_output.h"

using cycle::ElementState;
using cycle::GaugeFrame;
using cycle::PanelCycle;
using host::HostSession;
using layout::PanelLayout;
using layout::PlacedGauge;

namespace {

using Clock = std::chrono::steady_clock;

// How far every turned element moves per frame in the all-moving measurement.
constexpr double kStepDegrees = 0.37;
// The longest a measurement may be asked to take.
constexpr double kLongestSeconds = 3600.0;

struct DrawArguments {
  double seconds = 3.0;  // each measurement's
  std::string module = project::shipped_module().string();
  std::optional<std::string> pictures;  // a folder of bitmap_XXXX.bmp files
};

// Copies each shown element's own picture to its position: the least a renderer must do.
void blit_panel(cairo_t* cr, const PanelLayout& layout, const std::vector<GaugeFrame>& frames,
                picture::PictureSource& pictures) {
  cairo_set_source_rgb(cr, 0.23, 0.25, 0.27);
  cairo_paint(cr);
  for (size_t g = 0; g < frames.size(); ++g) {
    for (const ElementState& state : frames[g].elements) {
      const ElementHeader* e = state.element;
      if (e->image_flags & kHidden) continue;
      uint32_t id = e->resource_id;
      if (e->kind == kKindIcon) id += static_cast<uint32_t>(state.value);
      cairo_set_source_surface(cr, pictures.picture(id).day(), layout.gauges[g].x + e->position_x,
                               layout.gauges[g].y + e->position_y);
      cairo_paint(cr);
    }
  }
}

// Runs `draw` for about `seconds` and returns frames per second.
template <typename Draw>
double frames_per_second(double seconds, cairo_surface_t* surface, Draw draw) {
  for (int i = 0; i < 20; ++i) draw();  // warm the caches and decode every picture
  int frames = 0;
  const Clock::time_point start = Clock::now();
  std::chrono::duration<double> elapsed{};
  do {
    for (int i = 0; i < 50; ++i) draw();
    cairo_surface_flush(surface);
    frames += 50;
    elapsed = Clock::now() - start;
  } while (elapsed.count() < seconds);
  return frames / elapsed.count();
}

// The measurements, printed; 1 when the module cannot be drawn.
int measure(const DrawArguments& args) {
  try {
    HostSession session(host::open_module_file(args.module));
    const std::unique_ptr<picture::PictureSource> chosen =
        run::choose_pictures(session.module(), args.pictures);
    picture::PictureSource& pictures = *chosen;
    const PanelLayout layout = layout::native_row_layout(session.linkage(), pictures);
    std::vector<std::string> names;
    for (const PlacedGauge& g : layout.gauges) names.push_back(g.name);
    // A powered, mid-turn state, so needles and sprites are turned and the bars are in view.
    for (const char* name : {"Electricity", "FlightDirector"}) session.state().publish_i32(name, 1);
    // clang-format off
    const struct { uint32_t token; double value; } tokens[] = {
        {84, 277}, {80, 20}, {78, -4}, {70, -546}, {69, -6}, {45, 240}, {107, 260},
        {40, -60}, {31, 12.4}, {44, 1}, {41, -30}, {61, 165}, {116, 150}, {853, 1},
        {550, 310}, {59, 280}, {39, 220}, {794, 25}, {793, -3}, {105, 1}};
    for (const auto& t : tokens) session.state().set_token(t.token, t.value);
    PanelCycle cycle(session, names);
    cycle.open();
    for (int i = 0; i < 40; ++i) cycle.frame();  // let the rate-limited pointers arrive
    const std::vector<GaugeFrame>& frames = cycle.last_frame();

    const run::PanelSurface panel(layout);
    cairo_surface_t* surface = panel.surface.get();
    cairo_t* cr = panel.cr.get();
    render::GaugeRenderer renderer(pictures);
    const double drawn = frames_per_second(args.seconds, surface, [&] {
      render::draw_panel(cr, layout, frames, renderer, host::PanelLight::kDay);
    });
    // clang-format on
    const double blitted =
        frames_per_second(args.seconds, surface, [&] { blit_panel(cr, layout, frames, pictures); });
    // The same panel with every needle and sprite a little further on each frame, so no
    // turned picture can be kept: the cost while everything is in motion.
    std::vector<GaugeFrame> moving = frames;
    const double all_moving = frames_per_second(args.seconds, surface, [&] {
      for (GaugeFrame& frame : moving) {
        for (ElementState& state : frame.elements) {
          state.value += kStepDegrees;
          state.rotation += kStepDegrees;
        }
      }
      render::draw_panel(cr, layout, moving, renderer, host::PanelLight::kDay);
    });
    std::printf("%s: panel %d x %d px, %zu gauges at 1:1, one frame's state\n",
                session.module().description().c_str(), layout.width, layout.height,
                layout.gauges.size());
    std::printf("renderer:    %8.0f frames/s\n", drawn);
    std::printf("plain blit:  %8.0f frames/s\n", blitted);
    std::printf("renderer takes %.2f times as long as the plain blit\n", blitted / drawn);
    std::printf("renderer, every needle and sprite turning each frame: %.0f frames/s\n",
                all_moving);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "corvane-draw-benchmark: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  DrawArguments args;
  cli::Command command(cli::Program{"corvane-draw-benchmark"},
                       "Frames per second of drawing every gauge of the module side by side, "
                       "against a plain\nblit of the same pictures.",
                       "[options]");
  command.option("--seconds", "S", "how long each measurement runs; default: 3",
                 [&args](const std::string& text) {
                   args.seconds = cli::seconds("--seconds", text, kLongestSeconds);
                 });
  command.option("--module", "FILE", "the module drawn; default: build/corvane.gau",
                 [&args](const std::string& file) {
                   cli::expect_file(file, {files::FileKind::kModule});
                   args.module = file;
                 });
  command.option("--pictures", "DIR",
                 "draw with the bitmap_XXXX.bmp pictures of DIR instead of\nthe module's own",
                 [&args](const std::string& folder) { args.pictures = folder; });
  return cli::run(command, std::vector<std::string>(argv + 1, argv + argc),
                  [&args] { return measure(args); });
}
