/*
 * Runs the viewer's window: steps the live session at its frame rate, turns SDL events into
 * actions on the panel and the strip, and composes the picture in software with cairo for SDL to
 * copy to the window. Handlers do not draw; they set panel_stale_ or window_stale_, and the loop
 * in run() then calls present(), which redraws the panel layer only when panel_stale_ is set.
 * arrange() keeps geometry, strip and both surfaces in step, so it must follow any change of the
 * window's size, the panel or the controls' visibility.
 */
#include "viewer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "bench/live/help_names.h"
#include "bench/output/png_file.h"
#include "bench/render/panel_renderer.h"
#include "muted_stderr.h"
#include "video_driver.h"
#include "view_text.h"

using handles::OwnedCairo;
using handles::OwnedCairoSurface;
using host::PanelLight;

namespace view {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kTooltipDelay{400};  // the pointer rests before its tip shows
constexpr int kFastSteps = 10;                           // Shift with Left/Right
constexpr const char* kKeys = "Space pause  . step  Tab controls  Esc quit";  // the status line's
constexpr double kLetterbox[3] = {0.06, 0.06, 0.07};  // around a panel that does not fill its area

// A side of 0 becomes 1, so there is a surface to draw on even when an area is empty. Cairo
// reports failure through the surface's status, not by a null pointer, and would quietly ignore
// drawing on a failed one; hence the check here.
OwnedCairoSurface image_surface(int width, int height) {
  OwnedCairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a " + std::to_string(width) + " x " +
                             std::to_string(height) + " surface for the window");
  }
  return surface;
}

// Over the panel while FlightGear's packets have stopped: the values shown are held.
void draw_link_lost(cairo_t* cr, int width) {
  // Works in unscaled pixels of the panel layer. With 6 of padding and 12 of text the bar covers
  // rows 6 to 30, and the baseline is at 21.
  const std::string text = "FlightGear link lost: last values held";
  constexpr double kPad = 6.0;
  const double w = text_width(cr, text) + 2 * kPad;
  const double x = (width - w) / 2;
  cairo_set_source_rgb(cr, 0.55, 0.05, 0.05);
  cairo_rectangle(cr, x, kPad, w, kTextSize + 2 * kPad);
  cairo_fill(cr);
  draw_text(cr, x + kPad, kPad + kTextSize + kPad / 2, text, {1.0, 1.0, 1.0});
}

// The offscreen driver's screen is a made-up one, which a window no one sees need not fit.
Size screen_size() {
  constexpr Size kNoScreen{1 << 14, 1 << 14};  // the panel opens at its own size
  // SDL has a current driver only once its video subsystem is started, so this must not be called
  // earlier.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen") return kNoScreen;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) return {usable.w, usable.h};
  return kNoScreen;
}

}  // namespace

// The order matters: hints before SDL's video starts, since it chooses its driver then; the window
// after that; arrange() once there is a window to measure. If the constructor throws, the
// destructor does not run, so a sink set any earlier would be left holding a dead `this`.
Viewer::Viewer(live::LiveSession& session, const ViewOptions& options)
    : session_(session),
      options_(options),
      strip_(session.controls()),
      controls_shown_(options.controls),
      paused_(options.paused) {
  renderer_.emplace(session_.pictures());
  if (options_.sound_log) log_ = std::make_unique<SoundLog>(*options_.sound_log);
  // The window shows a picture composed in software. An accelerated window surface would
  // have SDL make the window again, for OpenGL, as soon as the surface is first asked for.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const VideoDriverChoice video =
      choose_video_driver(DisplayEnvironment::of_this_process(), options_.screenshot.has_value());
  if (!video.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, video.drivers.c_str());
  // Reads SDL's error text when it is called, so call it straight after the failing SDL call,
  // before another can replace the message.
  const auto cannot_open = [&video] {
    return std::runtime_error("cannot open a window (" + video.where + "): " + SDL_GetError());
  };
  {
    // The block bounds the muting to the opening of video, window, cursors and speaker. A throw
    // from inside destroys the object on the way out, before a caller can report the error.
    std::optional<MutedStderr> muted;
    if (!options_.verbose) muted.emplace();
    video_.emplace(SDL_INIT_VIDEO);
    if (!video_->started()) throw cannot_open();
    const Size panel = panel_size();
    // For example, an 800 x 600 panel with a strip of 100 on a 1280 x 650 screen needs 700 rows;
    // the panel gets 550, the scale is 550/600, and the window opens at 733 x 650.
    const Size size = options_.window_size.value_or(
        default_window_size(panel, strip_.height(panel.width, controls_shown_), screen_size()));
    const std::string title = "corvane-bench view: " + session_.panel_file();
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.width, size.height, SDL_WINDOW_RESIZABLE));
    if (!window_) throw cannot_open();
    cursors_ = std::make_unique<PointerCursors>();
    speaker_ = std::make_unique<ClickSpeaker>();
  }
  arrange();
  // Last: once the sink holds `this`, nothing in the constructor may throw.
  session_.set_sound_sink([this](const dsound_standin::PlayedSound& sound) {
    speaker_->play(sound);
    if (log_) log_->write(sound);
  });
}

// The sink goes first; then the members in the reverse of their order: the surfaces, the
// speaker, the cursors, the window, then the video subsystem.
Viewer::~Viewer() { session_.set_sound_sink(nullptr); }

// Returns 1 only when a frame count was asked for and the window was closed before it was reached;
// otherwise 0.
int Viewer::run() {
  clock_ = live::FrameClock(Clock::now());
  advance();  // the first frame: the window never shows a panel that has not run
  clock_.ran(session_.frame_rate());
  while (!quit_ && !frames_done_) {
    SDL_Event event;
    // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on waits of 0. A time already
    // past gives 0, which only polls; SDL would take a negative timeout as a wait without end.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_wakeup() - Clock::now());
    const bool got = SDL_WaitEventTimeout(&event, int(std::max<int64_t>(0, wait.count()))) != 0;
    // The queue is emptied before drawing, so a burst of pointer moves costs one redraw. It stops
    // early once the frame count is reached, or a queued step key could run a frame too many.
    if (got) {
      handle(event);
      while (!quit_ && !frames_done_ && SDL_PollEvent(&event)) handle(event);
    }
    // Before the frame, so that a frame due in this pass already runs on the edited panel.
    if (session_.edit_waiting()) take_edit();
    if (!paused_ && !frames_done_ && Clock::now() >= clock_.due()) {
      advance();
      clock_.ran(session_.frame_rate());
    }
    // A resting pointer sends no events; the wakeup that next_wakeup() sets for the tip leads here
    // instead.
    if (tooltip_due() && !hover_.tip_shown) window_stale_ = true;
    if (window_stale_ || panel_stale_) present();
  }
  if (!frames_done_ && options_.frames) {
    std::cerr << "corvane-bench view: the window was closed after " << session_.frames_run()
              << " of " << *options_.frames << " frames"
              << (options_.screenshot ? "; no screenshot written" : "") << "\n";
    return 1;
  }
  // With --frames 1 the first advance() already completes the count and the loop never runs, so
  // this compose() is the only drawing done.
  if (options_.screenshot) {
    compose();
    output::write_png(window_image_.get(), *options_.screenshot);
  }
  return 0;
}

bool Viewer::tooltip_due() const {
  return !hover_.tip.empty() && Clock::now() >= hover_.since + kTooltipDelay;
}

// The session's files are looked at while paused too: an edit shows on a still panel.
Clock::time_point Viewer::next_wakeup() const {
  Clock::time_point wakeup = session_.next_edit_look();
  if (!paused_) wakeup = std::min(wakeup, clock_.due());
  if (!hover_.tip.empty() && !hover_.tip_shown) {
    // A due time already past is left out: it would cut the wait to 0 on each pass.
    const Clock::time_point due = hover_.since + kTooltipDelay;
    if (due > Clock::now()) wakeup = std::min(wakeup, due);
  }
  return wakeup;
}

// Timed frames and those stepped by hand both come through here, so both count towards --frames.
// The sound log's error is looked at after the frame, outside the sink that writes to it.
void Viewer::advance() {
  session_.run_frame();
  panel_stale_ = true;
  if (log_ && !log_->error().empty()) throw std::runtime_error(log_->error());
  if (options_.frames && session_.frames_run() >= uint64_t(*options_.frames)) frames_done_ = true;
}

// A panel made anew may have other pictures, another size and other gauges under the
// pointer; a refused edit changes the status line alone.
void Viewer::take_edit() {
  if (session_.take_edit() == live::Edit::kTaken) {
    renderer_.emplace(session_.pictures());
    arrange();
    // After arrange(), because the pointer is mapped through the new geometry; no motion event
    // would come to do it for a pointer at rest.
    if (hover_.inside) pointer_at(hover_.x, hover_.y);
  }
  window_stale_ = true;
}

void Viewer::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: arrange(); break;
        case SDL_WINDOWEVENT_LEAVE:
          // Clears `inside` as well as the tip, so the wheel does nothing until the pointer is
          // back.
          hover_ = Hover{};
          window_stale_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED: window_stale_ = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: key(event.key); break;
    case SDL_MOUSEMOTION:
      // A drag goes on wherever the pointer moves, also off the strip, until the left button is
      // released.
      if (strip_.dragging()) {
        strip_.drag_to(event.motion.x);
        window_stale_ = true;
      }
      pointer_at(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The hover is brought up to date first and the tip dismissed last, so a tip that this very
      // position has just set is cleared too.
      pointer_at(event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) press(event.button.x, event.button.y);
      dismiss_tooltip();
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) strip_.release();
      break;
    case SDL_MOUSEWHEEL:
      if (hover_.inside && event.wheel.y != 0) {
        const int notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        strip_.wheel(hover_.x, hover_.y, notches);
        window_stale_ = true;
      }
      break;
    default: break;
  }
}

void Viewer::key(const SDL_KeyboardEvent& event) {
  const SDL_Keycode sym = event.keysym.sym;
  const int steps = (event.keysym.mod & KMOD_SHIFT) ? kFastSteps : 1;
  window_stale_ = true;
  switch (sym) {
    case SDLK_ESCAPE: quit_ = true; return;
    case SDLK_SPACE:
      paused_ = !paused_;
      // The due time from before the pause is stale; set to now, it lets run() play a frame in the
      // same pass.
      if (!paused_) clock_.set_due(Clock::now());
      return;
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD:
      // Stepping also pauses a running panel. The frame runs here directly, without touching the
      // clock.
      paused_ = true;
      advance();
      return;
    case SDLK_TAB:
      controls_shown_ = !controls_shown_;
      arrange();
      return;
    case SDLK_UP: strip_.pick_next(-1); return;
    case SDLK_DOWN: strip_.pick_next(1); return;
    case SDLK_PAGEUP: strip_.scroll_pages(-1); return;
    case SDLK_PAGEDOWN: strip_.scroll_pages(1); return;
    case SDLK_LEFT: strip_.change_picked(-steps); return;
    case SDLK_RIGHT: strip_.change_picked(steps); return;
    default: break;
  }
  // SDL's keycodes for letters are their lower-case ASCII codes, with or without Shift, so the
  // cast to char is exact.
  if (sym >= SDLK_a && sym <= SDLK_z) {
    if (const std::optional<size_t> control = session_.controls().switch_for_key(char(sym))) {
      session_.controls().flip(*control);
      // The night switch changes the drawing at once; the other switches act at the next frame.
      panel_stale_ = true;
    }
  }
}

void Viewer::pointer_at(int x, int y) {
  std::string tip;
  int32_t cursor = live::kCursorPlain;
  if (geometry_.panel_area.holds(x, y)) {
    if (const std::optional<live::PanelPointer> on = session_.pointer(geometry_.to_panel(x, y))) {
      cursor = live::cursor_code(on->hit);
      tip = live::pointer_tip(session_.layout(), *on);
    }
  } else if (const std::optional<size_t> row = strip_.row_at(x, y)) {
    tip = session_.controls().meaning(*row);
  }
  cursors_->show(cursor);
  // The delay starts again only when the text changes; moving about within one tip's area lets it
  // run on. The old position must still be in hover_ for the comparison below, so it is stored
  // last.
  if (tip != hover_.tip) {
    hover_.since = Clock::now();
    hover_.tip = tip;
    if (hover_.tip_shown) window_stale_ = true;  // to take it away
  } else if (hover_.tip_shown && (x != hover_.x || y != hover_.y)) {
    window_stale_ = true;  // the tooltip follows the pointer
  }
  hover_.x = x;
  hover_.y = y;
  hover_.inside = true;
}

// A click takes the tooltip away; it comes back when the pointer rests again after moving.
void Viewer::dismiss_tooltip() {
  if (hover_.tip_shown) window_stale_ = true;
  // tip_shown is left as it is: compose() works it out again when it draws without the tip.
  hover_.tip.clear();
}

void Viewer::press(int x, int y) {
  if (geometry_.panel_area.holds(x, y)) {
    session_.click(geometry_.to_panel(x, y));
    return;
  }
  if (strip_.press(x, y)) {
    window_stale_ = true;
    panel_stale_ = true;  // the night switch may have changed
  }
}

// The strip's height depends on the window's width, and the geometry on that height, so the size
// is read first. The new surfaces are blank, so both layers are marked stale.
void Viewer::arrange() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  window_size_ = {width, height};
  geometry_ = view_geometry(window_size_, panel_size(), strip_.height(width, controls_shown_));
  strip_.place(geometry_.strip, controls_shown_);
  window_image_ = image_surface(width, height);
  panel_layer_ = image_surface(geometry_.panel_area.width, geometry_.panel_area.height);
  panel_stale_ = window_stale_ = true;
}

void Viewer::draw_panel_layer() {
  const OwnedCairo context(cairo_create(panel_layer_.get()));
  cairo_t* cr = context.get();
  cairo_set_source_rgb(cr, kLetterbox[0], kLetterbox[1], kLetterbox[2]);
  cairo_paint(cr);
  const Size panel = panel_size();
  // The layer's origin is the corner of panel_area, while the offsets are in window pixels, hence
  // the subtraction. An 800 x 600 panel in a 1000 x 600 area has scale 1 and offset 100, and fills
  // columns 100 to 900. The letterbox is painted before the clip, which then keeps the gauges off
  // it.
  cairo_translate(cr, geometry_.offset_x - geometry_.panel_area.x,
                  geometry_.offset_y - geometry_.panel_area.y);
  cairo_scale(cr, geometry_.scale, geometry_.scale);
  cairo_rectangle(cr, 0, 0, panel.width, panel.height);
  cairo_clip(cr);
  render::draw_panel(cr, session_.layout(), session_.frames(), *renderer_, session_.light());
  if (session_.flightgear_lost()) {
    // A fresh context, free of the panel's scale and clip, so the banner keeps its size in pixels
    // at any zoom.
    const OwnedCairo banner(cairo_create(panel_layer_.get()));
    draw_link_lost(banner.get(), geometry_.panel_area.width);
  }
  panel_stale_ = false;
}

void Viewer::compose() {
  if (panel_stale_) draw_panel_layer();
  const OwnedCairo context(cairo_create(window_image_.get()));
  cairo_t* cr = context.get();
  // SOURCE replaces the old pixels outright, so nothing of the last picture or its tooltip shows
  // through; the strip and the tip then need OVER again.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, panel_layer_.get(), geometry_.panel_area.x, geometry_.panel_area.y);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const std::string sound = speaker_->audible() ? "sound on" : speaker_->silence_reason();
  strip_.draw(cr, status(), {sound, kKeys});
  // Records what is really on the picture; run() and the pointer handlers rely on it to know
  // whether a redraw is needed.
  hover_.tip_shown = tooltip_due();
  if (hover_.tip_shown) {
    draw_tooltip(cr, hover_.x, hover_.y, hover_.tip, window_size_.width, window_size_.height);
  }
  // Cairo must finish its pending drawing before present() hands the pixels to SDL directly.
  cairo_surface_flush(window_image_.get());
  window_stale_ = false;
}

void Viewer::present() {
  compose();
  SDL_Surface* target = SDL_GetWindowSurface(window_.get());  // the window's; not ours to free
  if (!target) return;  // the window is being resized; the next size change arranges it
  // Borrows cairo's pixels without copying them, so it must not outlive window_image_; it is freed
  // on return. Cairo's ARGB32 and SDL's ARGB8888 both hold a pixel as one native 32-bit word with
  // alpha on top, so no conversion is needed.
  const OwnedSdlSurface image(SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(window_image_.get()), window_size_.width, window_size_.height,
      32, cairo_image_surface_get_stride(window_image_.get()), SDL_PIXELFORMAT_ARGB8888));
  if (!image) return;
  // SDL blends surfaces that have alpha by default; this makes the blit a plain copy.
  SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(image.get(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window_.get());
}

// Asked of the session each time, not kept, so an edited panel's new size is seen at once.
Size Viewer::panel_size() const { return {session_.layout().width, session_.layout().height}; }

std::string Viewer::status() const {
  char rate[32];
  // %g drops trailing zeros: 18.2 gives "18.2 Hz" and 30.0 gives "30 Hz".
  std::snprintf(rate, sizeof rate, "%g Hz", session_.frame_rate());
  std::string text;
  if (!session_.edit_error().empty()) {
    text = "\u26a0 " + session_.edit_error() + " (the last good panel is shown)   ";
  }
  text += paused_ ? "\u275a\u275a paused" : std::string("\u25b6 ") + rate;
  text += "   frame " + std::to_string(session_.frames_run());
  const std::string input = session_.input_status();
  if (!input.empty()) text += "   " + input;
  text += session_.light() == PanelLight::kNight ? "   night" : "   day";
  return text;
}

}  // namespace view
