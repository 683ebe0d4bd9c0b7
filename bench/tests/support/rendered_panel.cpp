/*
 * Runs gauges through the host cycle and draws frames of them onto canvases, with helpers for
 * measuring the pixels. run_frames and frame_of advance the cycle; draw_last, pixels_of and
 * draw_only draw the frame already made. The last two set the hidden flag on live elements of the
 * session, draw, and put the flags back, so that later drawings are not affected.
 */
#include "rendered_panel.h"

#include <cmath>

#include "bench/host/element_access.h"
#include "bench/layout/panel_layout.h"
#include "bench/picture/bmp_directory.h"
#include "bench/render/gauge_renderer.h"

using cycle::GaugeFrame;
using cycle::PanelCycle;
using host::HostSession;
using host::PanelLight;
using host::PlacedElement;
using layout::GaugeSize;
using picture::CachedPictureSource;
using picture::PictureSource;

RenderedPanel::RenderedPanel(PictureSource& pictures, const std::vector<std::string>& gauges)
    : pictures_(pictures),
      session_(
          std::make_unique<HostSession>(host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH))),
      cycle_(std::make_unique<PanelCycle>(*session_, gauges)) {
  cycle_->open();
}

// The cycle was built on the session and has to go before it.
RenderedPanel::~RenderedPanel() { cycle_.reset(); }

void RenderedPanel::run_frames(int count) {
  for (int i = 0; i < count; ++i) cycle_->frame();
}

std::unique_ptr<Canvas> RenderedPanel::frame_of(const std::string& gauge, PanelLight light) {
  cycle_->frame();
  return draw_last(gauge, light);
}

std::unique_ptr<Canvas> RenderedPanel::draw_last(const std::string& gauge, PanelLight light) {
  for (const GaugeFrame& frame : cycle_->last_frame()) {
    if (gauge != frame.gauge->name) continue;
    const GaugeSize size = layout::gauge_size(frame.gauge, pictures_);
    auto canvas = std::make_unique<Canvas>(size.width, size.height);
    render::draw_gauge(canvas->context(), frame, pictures_, light);
    return canvas;
  }
  throw std::invalid_argument("gauge \"" + gauge + "\" is not on this panel");
}

std::vector<Pixel> RenderedPanel::pixels_of(const std::string& gauge, const std::string& path) {
  ElementHeader* element = session_->element(gauge, path);
  // Hiding an element that is already hidden would change nothing, and the empty result would look
  // like a real answer.
  if (element->image_flags & kHidden) {
    throw std::logic_error(gauge + " " + path + " is hidden in this frame");
  }
  const auto with = draw_last(gauge);
  element->image_flags |= kHidden;
  const auto without = draw_last(gauge);
  element->image_flags &= ~kHidden;
  std::vector<Pixel> differing;
  for (int y = 0; y < with->height(); ++y) {
    for (int x = 0; x < with->width(); ++x) {
      // A channel may differ by up to 8 and still count as the same; 9 makes the pixel part of the
      // element.
      if (!near(with->at(x, y), without->at(x, y), 8)) differing.push_back({x, y});
    }
  }
  return differing;
}

std::unique_ptr<Canvas> RenderedPanel::draw_only(const std::string& gauge,
                                                 const std::vector<std::string>& paths) {
  // Whole flag words are saved, so an element that was hidden before is hidden again afterwards.
  // One named in `paths` is not unhidden either: it keeps the flags it has.
  std::vector<std::pair<ElementHeader*, uint32_t>> saved;
  for (const PlacedElement& placed : host::tree_in_order(session_->gauge(gauge))) {
    saved.emplace_back(placed.element, placed.element->image_flags);
    bool keep = false;
    for (const std::string& path : paths) keep |= placed.path == path;
    if (!keep) placed.element->image_flags |= kHidden;
  }
  auto canvas = draw_last(gauge);
  for (const auto& [element, flags] : saved) element->image_flags = flags;
  return canvas;
}

// Counts each pixel at its centre: the single pixel (3, 4) gives (3.5, 4.5). No pixels give (0,
// 0).
Spot centroid(const std::vector<Pixel>& pixels) {
  double x = 0, y = 0;
  for (const Pixel& p : pixels) x += p.x + 0.5, y += p.y + 0.5;
  const double n = pixels.empty() ? 1.0 : double(pixels.size());
  return {x / n, y / n};
}

// The arguments of atan2 are swapped to measure from straight up, and y is turned round because it
// grows downwards: a point to the right gives 90, one straight below 180.
double bearing_on_screen(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(to_x - from_x, from_y - to_y) * 180.0 / M_PI;
}

double angle_difference(double a, double b) {
  // fmod keeps the sign, so one turn at most is missing: 10 and 350 give -340, then 20. A
  // difference of -180 becomes 180.
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

PictureSource& artwork_pictures() {
  // Made on the first call and shared by later ones.
  static CachedPictureSource source(picture::bmp_directory_loader(CORVANE_ARTWORK_DIR),
                                    CORVANE_ARTWORK_DIR);
  return source;
}

// Near the start of a slanting ray two steps can fall on one pixel: at 45 degrees from (0, 0), 0
// and 1 px out both give (0, 0).
std::vector<Pixel> ray(double x0, double y0, double degrees, double from, double to) {
  const double radians = degrees * M_PI / 180.0;
  std::vector<Pixel> pixels;
  for (double r = from; r <= to; r += 1.0) {
    pixels.push_back(
        {int(std::floor(x0 + r * std::cos(radians))), int(std::floor(y0 + r * std::sin(radians)))});
  }
  return pixels;
}
