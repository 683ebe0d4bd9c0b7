#include "frame_writer.h"

#include <cairo.h>

#include <stdexcept>

#include "bench/output/png_file.h"
#include "bench/render/gauge_renderer.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/placeholder_painter.h"
#include "frame_copy.h"
#include "render_output.h"

using cycle::GaugeFrame;
using host::PanelLight;
using layout::PanelLayout;
using picture::PictureSource;
using render::GaugeRenderer;

namespace run {

namespace {

// Frames in flight per worker: one being drawn and one waiting, so a worker does not stand
// idle while the calling thread hands back a finished frame.
constexpr int kFramesPerWorker = 2;

}  // namespace

// One frame on its way: taken on the calling thread, drawn and written by a worker, handed
// back on the calling thread.
struct FrameWriter::Slot {
  explicit Slot(const PanelLayout& layout) : panel(layout) {}
  int frame = 0;
  FrameCopy copy;
  PanelLight light = PanelLight::kDay;
  FrameUse use;
  PanelSurface panel;        // the drawn frame, kept until the sheet has it
  std::exception_ptr error;  // why the frame was not drawn or written
  bool done = false;         // drawn and written (or failed)
};

// What one worker draws with.
class FrameWriter::Drawer {
 public:
  Drawer(const PanelLayout& layout, std::unique_ptr<PictureSource> pictures)
      : layout_(layout), pictures_(std::move(pictures)), renderer_(*pictures_) {}

  // Never throws: a failure is left in the slot.
  void draw(Slot& slot) {
    try {
      frame_.capture(slot.copy.frames());
      render::draw_panel(slot.panel.cr.get(), layout_, frame_.frames(), renderer_, slot.light);
      cairo_surface_flush(slot.panel.surface.get());
    } catch (const std::exception& error) {
      const std::string frame =
          slot.use.png_file.empty() ? "frame " + std::to_string(slot.frame) : slot.use.png_file;
      slot.error = std::make_exception_ptr(std::runtime_error(frame + ": " + error.what()));
      return;
    }
    try {
      if (!slot.use.png_file.empty())
        output::write_png(slot.panel.surface.get(), slot.use.png_file);
    } catch (...) {
      slot.error = std::current_exception();  // names the file already
    }
  }

 private:
  const PanelLayout& layout_;
  std::unique_ptr<PictureSource> pictures_;
  GaugeRenderer renderer_;
  FrameCopy frame_;  // at the same addresses from frame to frame, for the renderer's keeping
};

FrameWriter::FrameWriter(const PanelLayout& layout, const PictureSourceMaker& make_pictures,
                         int jobs, output::ContactSheet& sheet, RenderProgress& progress)
    : sheet_(sheet), progress_(progress) {
  if (jobs < 1) throw std::invalid_argument("a render needs at least one job");
  const int slots = jobs == 1 ? 1 : kFramesPerWorker * jobs;
  for (int i = 0; i < slots; ++i) {
    slots_.push_back(std::make_unique<Slot>(layout));
    free_.push_back(slots_.back().get());
  }
  for (int i = 0; i < jobs; ++i) {
    drawers_.push_back(std::make_unique<Drawer>(layout, make_pictures()));
  }
  if (jobs == 1) return;
  // Loaded here, so the workers share a typeface that none of them made.
  if (!layout.placeholders.empty()) render::placeholder_fonts();
  for (const std::unique_ptr<Drawer>& drawer : drawers_) {
    workers_.emplace_back([this, &drawer = *drawer](std::stop_token stop) { work(stop, drawer); });
  }
}

FrameWriter::~FrameWriter() {
  for (std::jthread& worker : workers_) worker.request_stop();
}

void FrameWriter::submit(const std::vector<GaugeFrame>& frames, PanelLight light, FrameUse use) {
  const int frame = frames_taken_++;
  if (use.png_file.empty() && use.shots.empty()) {
    in_order_.push_back(nullptr);
    hand_back_finished(false);
    return;
  }
  Slot* slot = free_slot();
  slot->frame = frame;
  slot->copy.capture(frames);
  slot->light = light;
  slot->use = std::move(use);
  slot->error = nullptr;
  slot->done = false;
  in_order_.push_back(slot);
  if (workers_.empty()) {
    drawers_.front()->draw(*slot);
    slot->done = true;
  } else {
    {
      std::lock_guard lock(mutex_);
      waiting_.push_back(slot);
    }
    frame_waiting_.notify_one();
  }
  hand_back_finished(false);
}

void FrameWriter::finish() {
  while (!in_order_.empty()) hand_back_finished(true);
}

FrameWriter::Slot* FrameWriter::free_slot() {
  hand_back_finished(false);
  while (free_.empty()) hand_back_finished(true);
  Slot* slot = free_.back();
  free_.pop_back();
  return slot;
}

void FrameWriter::hand_back_finished(bool wait) {
  const auto finished = [this] {
    return !in_order_.empty() && (!in_order_.front() || in_order_.front()->done);
  };
  std::unique_lock lock(mutex_);
  if (wait) frame_done_.wait(lock, finished);
  while (finished()) {
    Slot* slot = in_order_.front();
    in_order_.pop_front();
    lock.unlock();
    hand_back(slot);
    lock.lock();
  }
}

void FrameWriter::hand_back(Slot* slot) {
  if (slot) {
    if (slot->error) std::rethrow_exception(slot->error);
    for (const SheetShot& shot : slot->use.shots) {
      sheet_.add(slot->panel.surface.get(), shot.time, shot.caption);
    }
    free_.push_back(slot);
  }
  progress_.frame(++frames_done_);
}

void FrameWriter::work(std::stop_token stop, Drawer& drawer) {
  while (true) {
    Slot* slot;
    {
      std::unique_lock lock(mutex_);
      frame_waiting_.wait(lock, stop, [this] { return !waiting_.empty(); });
      if (stop.stop_requested()) return;
      slot = waiting_.front();
      waiting_.pop_front();
    }
    drawer.draw(*slot);
    {
      std::lock_guard lock(mutex_);
      slot->done = true;
      frame_done_.notify_one();
    }
  }
}

}  // namespace run
