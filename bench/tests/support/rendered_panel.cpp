#include "rendered_panel.h"

#include <cmath>

#include "bench/render/gauge_renderer.h"

RenderedPanel::RenderedPanel(PictureSource& pictures, const std::vector<std::string>& gauges)
    : pictures_(pictures),
      session_(std::make_unique<HostSession>(load_elf_module(CORVANE_ELF_PATH))),
      cycle_(std::make_unique<PanelCycle>(*session_, gauges)) {
  cycle_->open();
}

RenderedPanel::~RenderedPanel() { cycle_.reset(); }

void RenderedPanel::run_frames(int count) {
  for (int i = 0; i < count; ++i) cycle_->frame();
}

std::unique_ptr<Canvas> RenderedPanel::frame_of(const std::string& gauge, PanelLight light) {
  const std::vector<GaugeFrame>& frames = cycle_->frame();
  for (const GaugeFrame& frame : frames) {
    if (gauge != frame.gauge->name) continue;
    const GaugeSize size = gauge_size(frame.gauge, pictures_);
    auto canvas = std::make_unique<Canvas>(size.width, size.height);
    draw_gauge(canvas->context(), frame, pictures_, light);
    return canvas;
  }
  throw std::invalid_argument("gauge \"" + gauge + "\" is not on this panel");
}

std::vector<Pixel> ray(double x0, double y0, double degrees, double from, double to) {
  const double radians = degrees * M_PI / 180.0;
  std::vector<Pixel> pixels;
  for (double r = from; r <= to; r += 1.0) {
    pixels.push_back({int(std::floor(x0 + r * std::cos(radians))),
                      int(std::floor(y0 + r * std::sin(radians)))});
  }
  return pixels;
}
