// A loaded module driven through the host cycle, whose gauges a test draws one by one at
// their own size, to read the instruments' meaning from the pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/frame/panel_cycle.h"
#include "bench/host/host_session.h"
#include "bench/render/panel_light.h"
#include "bench/render/picture_source.h"
#include "pixels.h"

class RenderedPanel {
 public:
  // Loads a fresh copy of the module's ELF build and opens the gauges in the given order.
  RenderedPanel(PictureSource& pictures, const std::vector<std::string>& gauges);
  ~RenderedPanel();

  SimState& sim() { return session_->state(); }
  HostSession& host() { return *session_; }
  PanelCycle& cycle() { return *cycle_; }

  // Runs whole frames of every gauge.
  void run_frames(int count);
  // Runs one frame and draws one gauge of it at 1:1 on a fresh canvas.
  std::unique_ptr<Canvas> frame_of(const std::string& gauge, PanelLight light = PanelLight::kDay);

 private:
  PictureSource& pictures_;
  std::unique_ptr<HostSession> session_;
  std::unique_ptr<PanelCycle> cycle_;
};

// Points along a ray from (x0,y0) in direction `degrees` (clockwise from +x), from `from` to
// `to` px out, one per pixel step.
struct Pixel {
  int x, y;
};
std::vector<Pixel> ray(double x0, double y0, double degrees, double from, double to);
