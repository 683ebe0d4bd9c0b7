#include "panel_driver.h"

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <iostream>

#include "bench/render/gauge_renderer.h"
#include "bench/render/panel_renderer.h"
#include "bench/handles/cairo_handles.h"
#include "bench/output/little_endian.h"
#include "panel_json.h"

namespace serve {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStateEvery = 6;  // frames between two state messages while nothing is touched
// A click brings the next frame forward, but to no sooner than this share of a frame's time
// after the last one: pages that click fast cannot run the host at more than twice its rate.
constexpr double kSoonestAfterClick = 0.5;

int scaled(int side, int eighths) {
  return std::max(1, int(std::lround(double(side) * eighths / kScaleSteps)));
}

}  // namespace

// One scale's picture: its surface, its own renderer (what a renderer keeps of turned
// pictures is in device pixels), the last scene and its compositing, what the drawing
// differs from that by, and the last of those pictures' tiles.
struct PanelDriver::Target {
  handles::OwnedCairoSurface surface;
  std::unique_ptr<render::GaugeRenderer> renderer;
  std::optional<Scene> scene;
  std::vector<uint32_t> composited;
  std::vector<uint32_t> difference;
  TileDiffer differ;
};

namespace {

// Channel by channel, modulo 256: what the page adds to its compositing of the scene.
void difference(const uint8_t* drawn, int stride, const std::vector<uint32_t>& composited,
                int width, int height, std::vector<uint32_t>& out) {
  out.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(drawn + size_t(y) * stride);
    const uint32_t* scene = &composited[size_t(y) * width];
    uint32_t* to = &out[size_t(y) * width];
    for (int x = 0; x < width; ++x) {
      const uint32_t d = row[x], s = scene[x];
      // Drawn 0x10 over composited 0x20 gives 0xF0, and 0x20 + 0xF0 is 0x10 again in eight bits.
      // The casts to uint8_t cut off what the neighbouring channels leave in the higher bits; the
      // top byte stays 0.
      to[x] = uint32_t(uint8_t((d >> 16) - (s >> 16))) << 16 |
              uint32_t(uint8_t((d >> 8) - (s >> 8))) << 8 | uint8_t(d - s);
    }
  }
}

// An 8-byte head comes before the deflated pixels: message type, alpha flag, then number, width
// and height as 16-bit little-endian.
std::string picture_message(uint16_t number, const ScenePictures::Entry& entry) {
  std::string out;
  out += char(kPictureMessage);
  out += char(entry.alpha_only);
  output::put_le16(out, number);
  output::put_le16(out, uint32_t(entry.width));
  output::put_le16(out, uint32_t(entry.height));
  out += deflate_best(reinterpret_cast<const uint8_t*>(entry.pixels->data()), entry.pixels->size());
  return out;
}

}  // namespace

PanelDriver::PanelDriver(const live::LiveOptions& options, PanelHub& hub, std::ostream& messages)
    : options_(options), hub_(hub), messages_(messages) {
  open_panel();
  messages_ << "corvane-bench serve: " << panel_->summary() << "\n";
  hub_.set_setup(setup_json(*panel_));
  publish_state();
}

PanelDriver::~PanelDriver() { stop(); }

void PanelDriver::start() {
  // The flag is set under the mutex the panel thread waits with, so a message that arrives between
  // its test and its sleep is not missed.
  hub_.set_input_listener([this] {
    {
      const std::lock_guard lock(input_mutex_);
      input_waiting_ = true;
    }
    input_came_.notify_one();
  });
  drawing_ = std::jthread([this](std::stop_token stop) { run_drawing(stop); });
  panel_thread_ = std::jthread([this](std::stop_token stop) { run_panel(stop); });
}

void PanelDriver::stop() {
  // The listener goes first, as it captures this object. The panel thread, which makes the frames,
  // is joined before the drawing thread that consumes them. The joinable tests let stop be called
  // twice, as when the destructor follows an explicit stop.
  hub_.set_input_listener(nullptr);
  panel_thread_.request_stop();
  if (panel_thread_.joinable()) panel_thread_.join();
  drawing_.request_stop();
  if (drawing_.joinable()) drawing_.join();
}

std::string PanelDriver::failure() const {
  const std::lock_guard lock(frame_mutex_);
  return failure_.value_or("");
}

void PanelDriver::on_failure(std::function<void()> listener) {
  {
    const std::lock_guard lock(frame_mutex_);
    if (!failure_) {
      failure_listener_ = std::move(listener);
      return;
    }
  }
  listener();
}

uint64_t PanelDriver::frames() const {
  const std::lock_guard lock(frame_mutex_);
  return frames_;
}

void PanelDriver::run_panel(std::stop_token stop) {
  std::deque<Clock::time_point> last_second;
  live::FrameClock clock;
  try {
    do {
      // A scenario or recording starts again at its end, from the files as they are: while
      // an edit is refused they would not read, so the last good panel holds its end.
      if (panel_->input_ended() && panel_->edit_error().empty()) restart();
      if (panel_->edit_waiting()) take_edit();
      panel_->run_frame();
      const Clock::time_point now = Clock::now();
      last_second.push_back(now);
      while (now - last_second.front() > std::chrono::seconds(1)) last_second.pop_front();
      rate_ = double(last_second.size() - 1) /
              std::max(1e-3, std::chrono::duration<double>(now - last_second.front()).count());
      publish_frame();
      clock.ran(panel_->frame_rate());
      soonest_after_click_ =
          now + std::chrono::duration_cast<Clock::duration>(
                    live::frame_period(panel_->frame_rate()) * kSoonestAfterClick);
    } while (wait_taking_inputs(stop, clock));
  } catch (const std::exception& error) {
    std::function<void()> listener;
    {
      const std::lock_guard lock(frame_mutex_);
      failure_ = error.what();
      messages_ << "corvane-bench serve: the panel stopped: " << *failure_ << "\n";
      listener = std::move(failure_listener_);
    }
    if (listener) listener();
  }
}

bool PanelDriver::wait_taking_inputs(std::stop_token stop, live::FrameClock& clock) {
  while (true) {
    {
      std::unique_lock lock(input_mutex_);
      input_came_.wait_until(lock, stop, clock.due(), [this] { return input_waiting_; });
      if (stop.stop_requested()) return false;
      if (!input_waiting_) return true;  // the frame is due
      input_waiting_ = false;
    }
    const std::vector<ClientMessage> inputs = hub_.take_inputs();
    bool clicked = false;
    for (const ClientMessage& message : inputs) {
      apply(message);
      clicked = clicked || std::holds_alternative<PanelClick>(message);
    }
    if (!inputs.empty()) publish_state();
    // What a click turned shows in the next frame: it comes now, the cycle's beat from it.
    if (clicked) clock.set_due(std::min(clock.due(), std::max(Clock::now(), soonest_after_click_)));
  }
}

void PanelDriver::publish_frame() {
  uint64_t number;
  {
    const std::lock_guard lock(frame_mutex_);
    number = ++frames_;
    latest_.capture(panel_->frames());
    latest_light_ = panel_->light();
    latest_number_ = uint32_t(number);
    latest_new_ = true;
  }
  frame_ready_.notify_one();
  if (number % kStateEvery == 0) {
    publish_state();  // with the status
  } else {
    hub_.set_status(status_json(*panel_, {number, rate_}));
  }
}

// /status first: what it says is never older than a state the pages have had, an edit's
// error among them.
void PanelDriver::publish_state() {
  hub_.set_status(status_json(*panel_, {frames_, rate_}));
  hub_.set_state(state_json(*panel_, {frames_, rate_}));
  hub_.notify_all();
}

// A ViewScale matches no branch and changes nothing here.
void PanelDriver::apply(const ClientMessage& message) {
  if (const PanelClick* click = std::get_if<PanelClick>(&message)) {
    panel_->click({click->x, click->y});
  } else if (const SetControl* set = std::get_if<SetControl>(&message)) {
    panel_->controls().set(set->control, set->value);
  } else if (const FlipControl* flip = std::get_if<FlipControl>(&message)) {
    panel_->controls().flip(flip->control);
  } else if (const ChooseWindow* window = std::get_if<ChooseWindow>(&message)) {
    open_window(window->section);
  }
}

void PanelDriver::open_window(const std::string& section) {
  if (section == panel_->window()) return;
  bool known = false;
  for (const std::string& w : panel_->windows()) known = known || w == section;
  // Another window opens the panel's files afresh, which a refused edit left unreadable.
  if (!known || !panel_->edit_error().empty()) {
    hub_.count_refused_message();
    return;
  }
  const std::optional<std::string> shown = options_.window.window;
  options_.window.window = section;
  try {
    restart();
  } catch (const std::runtime_error& error) {
    messages_ << "corvane-bench serve: window " << section << " cannot be shown: " << error.what()
              << "\n";
    options_.window.window = shown;
    restart();
  }
  hub_.notify_all();
}

// The panel opened afresh on the same options: after the scenario's or the recording's end,
// or on another window. The module is opened again after the last one is closed.
void PanelDriver::restart() {
  const std::lock_guard drawing(panel_mutex_);
  forget_drawing();
  panel_.reset();
  open_panel();
  hub_.set_setup(setup_json(*panel_));
}

// The frame copied last is of the panel shown until now, which a module opened again takes
// away: it is not drawn, whatever becomes of the edit.
void PanelDriver::take_edit() {
  {
    const std::lock_guard drawing(panel_mutex_);
    {
      const std::lock_guard lock(frame_mutex_);
      latest_new_ = false;
    }
    if (panel_->take_edit() == live::Edit::kTaken) {
      forget_drawing();
      hub_.set_setup(setup_json(*panel_));
    }
  }
  publish_state();
}

void PanelDriver::forget_drawing() {
  {
    const std::lock_guard lock(frame_mutex_);
    latest_new_ = false;
  }
  targets_.clear();
  scene_pictures_.forget_surfaces();
  hub_.drop_pictures();
}

// The module's sounds go to the hub, for every page to play, as they come.
void PanelDriver::open_panel() {
  panel_ = std::make_unique<live::LiveSession>(options_, messages_);
  panel_->set_sound_sink(
      [this](const dsound_standin::PlayedSound& sound) { hub_.sound_played(sound); });
}

void PanelDriver::run_drawing(std::stop_token stop) {
  run::FrameCopy drawing;
  while (true) {
    {
      std::unique_lock lock(frame_mutex_);
      if (!frame_ready_.wait(lock, stop, [this] { return latest_new_; })) return;
    }
    const std::lock_guard panel(panel_mutex_);
    host::PanelLight light;
    uint32_t number;
    {
      const std::lock_guard lock(frame_mutex_);
      if (!latest_new_) continue;  // the panel was replaced meanwhile
      drawing.capture(latest_.frames());
      light = latest_light_;
      number = latest_number_;
      latest_new_ = false;
    }
    try {
      draw(drawing, light, number);
    } catch (const std::exception& error) {
      messages_ << "corvane-bench serve: a frame could not be drawn: " << error.what() << "\n";
    }
    hub_.notify_all();
  }
}

void PanelDriver::draw(const run::FrameCopy& frame, host::PanelLight light, uint32_t number) {
  const std::vector<int> scales = hub_.watched_scales();
  std::erase_if(targets_, [&](const auto& target) {
    return std::find(scales.begin(), scales.end(), target.first) == scales.end();
  });
  const layout::PanelLayout& layout = panel_->layout();
  for (const int eighths : scales) {
    std::unique_ptr<Target>& target = targets_[eighths];
    if (!target) {
      target = std::make_unique<Target>();
      target->surface.reset(cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, scaled(layout.width, eighths), scaled(layout.height, eighths)));
      target->renderer = std::make_unique<render::GaugeRenderer>(panel_->pictures());
    }
    cairo_surface_t* surface = target->surface.get();
    const double scale = double(eighths) / kScaleSteps;
    {
      const handles::OwnedCairo context(cairo_create(surface));
      cairo_scale(context.get(), scale, scale);
      render::draw_panel(context.get(), layout, frame.frames(), *target->renderer, light);
    }
    cairo_surface_flush(surface);
    Scene scene =
        panel_scene(layout, frame.frames(), panel_->pictures(), light, scale, scene_pictures_);
    publish_new_pictures();
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (scene.width != width || scene.height != height) {
      throw std::logic_error("a scene of another size than its drawing");
    }
    compositor_.composite(scene, target->scene ? &*target->scene : nullptr, target->composited);
    difference(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
               target->composited, width, height, target->difference);
    const std::string scene_bytes = encode_scene(scene);
    target->scene = std::move(scene);
    const auto take = [&] {
      return target->differ.take(reinterpret_cast<const uint8_t*>(target->difference.data()),
                                 width * 4, width, height, number, scene_bytes);
    };
    if (!hub_.publish_tiles(eighths, take())) {
      target->differ = TileDiffer{};
      hub_.publish_tiles(eighths, take());
    }
  }
}

void PanelDriver::publish_new_pictures() {
  for (size_t number = 0; number < scene_pictures_.size(); ++number) {
    const ScenePictures::Entry& entry = scene_pictures_.entry(uint16_t(number));
    // Set again for every entry, because a restart forgets the surfaces: an entry without one gets
    // an empty view in place of the old panel's. pictures_published_ is not reset by a restart, so
    // numbers sent for an earlier panel are not sent again.
    compositor_.set(uint16_t(number), entry.surface ? picture_view(entry) : PictureView{});
    if (number >= pictures_published_)
      hub_.publish_picture(picture_message(uint16_t(number), entry));
  }
  pictures_published_ = scene_pictures_.size();
}

}  // namespace serve
