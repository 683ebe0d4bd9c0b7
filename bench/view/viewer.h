// The viewer's window: the live panel drawn at its frame rate and scaled to the
// window, the pointer dispatched to the gauges' mouse tables as the host does it (cursor
// shapes, help tooltips, left clicks on actions), the controls strip, the keys, and the
// sounds the module plays heard through the audio device. A designer's edit of the panel's
// files shows as the session takes it, paused or not; one it cannot take is said at the
// front of the status line, over the last good panel, until one is taken.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bench/handles/cairo_handles.h"
#include "bench/live/frame_clock.h"
#include "bench/live/live_session.h"
#include "bench/render/gauge_renderer.h"
#include "click_speaker.h"
#include "control_strip.h"
#include "pointer_cursors.h"
#include "sdl_handles.h"
#include "sound_log.h"
#include "view_geometry.h"
#include "view_options.h"

namespace view {

class Viewer {
 public:
  // Opens the window on the drivers of the environment's display. Throws std::runtime_error
  // when it cannot, or at once when there is no display.
  Viewer(live::LiveSession& session, const ViewOptions& options);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Runs until the window is closed (0), or until the frames asked for have run and the
  // screenshot, if one was asked for, is written (0; 1 when the window closed before).
  int run();

 private:
  struct Hover {
    int x = 0;
    int y = 0;
    bool inside = false;
    std::string tip;                              // what the tooltip says; empty: none
    std::chrono::steady_clock::time_point since;  // when the tip last changed
    bool tip_shown = false;                       // in the window as last composed
  };

  void advance();    // one frame of the session
  void take_edit();  // an edit of the panel's files, which the session has found
  void handle(const SDL_Event& event);
  void key(const SDL_KeyboardEvent& event);
  void dismiss_tooltip();
  void pointer_at(int x, int y);
  void press(int x, int y);
  void arrange();  // after a change of window size or of the strip
  void compose();
  void draw_panel_layer();
  void present();
  std::string status() const;
  bool tooltip_due() const;  // the pointer has rested long enough on something with a tip
  std::chrono::steady_clock::time_point next_wakeup() const;
  Size panel_size() const;

  live::LiveSession& session_;
  ViewOptions options_;
  // The panel layer's, on the session's pictures: made again when an edit brings others.
  std::optional<render::GaugeRenderer> renderer_;
  // Started in the constructor, once the hint it reads is set; quits after all of SDL below.
  std::optional<SdlSubsystems> video_;
  OwnedSdlWindow window_;
  std::unique_ptr<PointerCursors> cursors_;
  std::unique_ptr<ClickSpeaker> speaker_;
  std::unique_ptr<SoundLog> log_;
  ControlStrip strip_;
  bool controls_shown_;
  ViewGeometry geometry_;
  Size window_size_{0, 0};
  handles::OwnedCairoSurface window_image_;  // what the window shows, and what a screenshot saves
  handles::OwnedCairoSurface panel_layer_;   // the panel area, drawn again after each frame
  bool panel_stale_ = true;
  bool window_stale_ = true;
  bool paused_;
  bool quit_ = false;
  bool frames_done_ = false;
  live::FrameClock clock_;
  Hover hover_;
};

}  // namespace view
