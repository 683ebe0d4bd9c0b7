// Runs the served panel on two threads of its own. The panel thread is the host: it applies
// what the pages send as it comes, between frames as the viewer does (clicks through the one
// click path, the controls, a window change), runs each frame, copies it for drawing, and
// keeps the hub's state and status; it sleeps to the frame rate (a click brings the next
// frame forward, so that what it turned shows at once) and never waits for drawing or for a
// socket. The drawing thread takes the newest copied frame, draws it at every scale the
// pages watch, takes from each drawing the frame's scene as the page composites it, hands
// the scene and the changed tiles of what the two differ by to the hub and wakes the
// connections; when it is
// slower than the host it skips frames, and the host keeps its rate. A scenario or a
// recording that has played to its end starts again. A designer's edit of the panel's files
// is taken on the panel thread between frames, while the drawing waits: a panel made anew
// goes to every page as a new set-up and a whole picture; one that cannot be taken leaves
// the last good panel served, its error in the state the pages show.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>

#include "bench/live/frame_clock.h"
#include "bench/live/live_session.h"
#include "bench/run/frame_copy.h"
#include "panel_hub.h"
#include "panel_scene.h"
#include "scene_compositor.h"

namespace serve {

class PanelDriver {
 public:
  // Opens the panel (throws as live::LiveSession) and publishes its set-up; the threads start
  // with start().
  PanelDriver(const live::LiveOptions& options, PanelHub& hub, std::ostream& messages);
  ~PanelDriver();
  PanelDriver(const PanelDriver&) = delete;
  PanelDriver& operator=(const PanelDriver&) = delete;

  void start();
  void stop();
  // What stopped the panel thread, if anything did; empty while it runs.
  std::string failure() const;
  // Called once, on the panel thread, when something stops it; at once when something
  // already has.
  void on_failure(std::function<void()> listener);
  uint64_t frames() const;

 private:
  struct Target;

  void run_panel(std::stop_token stop);
  // Applies the pages' messages as they come until the clock's next frame, which a click
  // brings forward; false when asked to stop.
  bool wait_taking_inputs(std::stop_token stop, live::FrameClock& clock);
  void run_drawing(std::stop_token stop);
  void apply(const ClientMessage& message);
  void open_window(const std::string& section);
  void restart();
  void open_panel();
  void take_edit();
  // The drawings of the panel that was shown, which the next is drawn without; called with
  // panel_mutex_ held.
  void forget_drawing();
  void publish_frame();
  void publish_state();
  void draw(const run::FrameCopy& frame, host::PanelLight light, uint32_t number);
  // Gives the compositor the open panel's surfaces of the scenes' pictures, and the hub
  // those it has not had.
  void publish_new_pictures();

  live::LiveOptions options_;
  PanelHub& hub_;
  std::ostream& messages_;
  std::unique_ptr<live::LiveSession> panel_;

  // Held by the drawing thread while it draws, and by the panel thread while it replaces
  // the panel: the drawing reads the panel's pictures and layout.
  std::mutex panel_mutex_;
  std::map<int, std::unique_ptr<Target>> targets_;  // by scale; guarded by panel_mutex_
  // The pictures the scenes name, for every scale and every panel opened; guarded by
  // panel_mutex_.
  ScenePictures scene_pictures_;
  SceneCompositor compositor_;
  size_t pictures_published_ = 0;

  mutable std::mutex frame_mutex_;
  std::condition_variable_any frame_ready_;
  run::FrameCopy latest_;  // the newest frame for drawing
  host::PanelLight latest_light_ = host::PanelLight::kDay;
  uint32_t latest_number_ = 0;
  bool latest_new_ = false;
  uint64_t frames_ = 0;
  std::optional<std::string> failure_;
  std::function<void()> failure_listener_;  // guarded by frame_mutex_

  std::mutex input_mutex_;
  std::condition_variable_any input_came_;
  bool input_waiting_ = false;  // guarded by input_mutex_

  double rate_ = 0.0;                                          // the panel thread's
  std::chrono::steady_clock::time_point soonest_after_click_;  // the panel thread's

  std::jthread drawing_;
  std::jthread panel_thread_;  // last: stopped first
};

}  // namespace serve
