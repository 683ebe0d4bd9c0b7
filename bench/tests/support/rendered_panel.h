// A loaded module driven through the host cycle, whose gauges a test draws one by one at
// their own size, to read the instruments' meaning from the pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/cycle/panel_cycle.h"
#include "bench/host/host_session.h"
#include "bench/host/panel_light.h"
#include "bench/host/sim_state.h"
#include "bench/picture/picture_source.h"
#include "pixels.h"

class RenderedPanel {
 public:
  // Loads a fresh copy of the module's ELF build and opens the gauges in the given order.
  RenderedPanel(picture::PictureSource& pictures, const std::vector<std::string>& gauges);
  ~RenderedPanel();

  host::SimState& sim() { return session_->state(); }
  host::HostSession& host() { return *session_; }
  cycle::PanelCycle& cycle() { return *cycle_; }

  // Runs whole frames of every gauge.
  void run_frames(int count);
  // Runs one frame and draws one gauge of it at 1:1 on a fresh canvas.
  std::unique_ptr<Canvas> frame_of(const std::string& gauge,
                                   host::PanelLight light = host::PanelLight::kDay);
  // Draws one gauge of the last frame again, at 1:1.
  std::unique_ptr<Canvas> draw_last(const std::string& gauge,
                                    host::PanelLight light = host::PanelLight::kDay);
  // The pixels one element contributes to the last frame of its gauge: where drawing the
  // gauge with and without that element differs. The element must be in view.
  std::vector<struct Pixel> pixels_of(const std::string& gauge, const std::string& path);
  // Draws one gauge of the last frame with only the given elements (paths) in view.
  std::unique_ptr<Canvas> draw_only(const std::string& gauge,
                                    const std::vector<std::string>& paths);

 private:
  picture::PictureSource& pictures_;
  std::unique_ptr<host::HostSession> session_;
  std::unique_ptr<cycle::PanelCycle> cycle_;
};

struct Pixel {
  int x, y;
};

// Mean position of some pixels; and the direction of a point seen from another, in degrees
// clockwise from straight up (a compass bearing on the screen), in (-180, 180].
// Share of the pixels of a w x h box at (x, y) that satisfy `test`.
template <typename Test>
double share_in_box(const Canvas& canvas, int x, int y, int w, int h, Test test) {
  int hits = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) hits += test(canvas.at(i, j)) ? 1 : 0;
  }
  return double(hits) / (w * h);
}

struct Spot {
  double x, y;
};
Spot centroid(const std::vector<Pixel>& pixels);
double bearing_on_screen(double from_x, double from_y, double to_x, double to_y);
// The difference of two angles brought into (-180, 180].
double angle_difference(double a, double b);

// The picture source of the artwork the build drew (bitmap_XXXX.bmp files).
picture::PictureSource& artwork_pictures();

// Points along a ray from (x0,y0) in direction `degrees` (clockwise from +x), from `from` to
// `to` px out, one per pixel step.
std::vector<Pixel> ray(double x0, double y0, double degrees, double from, double to);
