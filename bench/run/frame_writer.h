// Draws a render's frames and writes them as PNG files on worker threads while the calling
// thread runs the panel on. The module is single-threaded and its state moves on frame
// by frame, so the host cycle, clicks and sounds stay on the calling thread; each frame
// handed over is copied first (FrameCopy), and drawn later from the copy.
//
// Each worker has its own pictures and renderer, so what a picture source decodes on first use
// and what a renderer keeps from frame to frame belong to one thread. The layout is shared and
// only read; its background picture, which every worker draws, makes each of its night copies
// once under its own lock (picture.h), and the placeholders' typeface is loaded before the
// workers start. At most twice as many frames as workers are in flight.
// Finished frames come back to the calling thread in frame order, which adds them to the
// contact sheet (so its thumbnails are made exactly as in a single-threaded run) and moves
// the progress on.
//
// A pool of our own, not TBB's parallel_pipeline: there the loop is the pipeline's first
// stage, which runs on whichever of the pool's threads is free (in a trial, three frames in
// four left the calling thread), while the module and its stand-ins are called on one thread;
// the error that comes out is the first to happen, not the earliest frame's; and each worker's
// pictures would be made on the worker. Keeping the cycle on the calling thread would need a
// flow graph with a limiter and a sequencer: as much code as this, and seven more packages.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/cycle/gauge_frame.h"
#include "bench/host/panel_light.h"
#include "bench/layout/panel_layout.h"
#include "bench/output/contact_sheet.h"
#include "bench/picture/picture_source.h"
#include "picture_choice.h"
#include "render_progress.h"
#include "sheet_shot.h"

namespace run {

// What becomes of one frame. A frame for neither is not drawn at all: the renderer's kept
// results make every frame the same whether or not the ones before it were drawn.
struct FrameUse {
  std::string png_file;          // where the frame is written; empty: not written
  std::vector<SheetShot> shots;  // the contact sheet's moments at this frame
};

class FrameWriter {
 public:
  // `jobs` threads draw; with 1 the calling thread draws each frame inside submit().
  FrameWriter(const layout::PanelLayout& layout, const PictureSourceMaker& make_pictures, int jobs,
              output::ContactSheet& sheet, RenderProgress& progress);
  // Stops the workers once their current frame is done; frames not yet drawn are dropped.
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // Takes the next frame over and returns once the host may compute the one after it.
  // Throws the error of the first frame that failed: std::runtime_error naming the frame's
  // file (or, for a frame not written, its number). The writer is of no further use then.
  void submit(const std::vector<cycle::GaugeFrame>& frames, host::PanelLight light, FrameUse use);
  // Waits until every frame is drawn, written and handed back; throws as submit().
  void finish();

 private:
  struct Slot;
  class Drawer;

  Slot* free_slot();
  // Hands back the finished frames at the front, in frame order; with `wait`, first waits
  // for the oldest frame in flight.
  void hand_back_finished(bool wait);
  void hand_back(Slot* slot);
  void work(std::stop_token stop, Drawer& drawer);

  output::ContactSheet& sheet_;
  RenderProgress& progress_;
  int frames_taken_ = 0;
  int frames_done_ = 0;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::unique_ptr<Drawer>> drawers_;
  std::vector<Slot*> free_;
  std::deque<Slot*> in_order_;  // frames taken and not handed back; null: nothing to draw

  std::mutex mutex_;  // guards waiting_ and each slot's `done`
  std::condition_variable_any frame_waiting_;
  std::condition_variable frame_done_;
  std::deque<Slot*> waiting_;          // frames no worker has taken yet
  std::vector<std::jthread> workers_;  // last: stopped and joined before the rest goes
};

}  // namespace run
