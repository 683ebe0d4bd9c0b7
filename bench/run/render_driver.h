// One render, whatever drives the panel (a scenario, FlightGear's packets live or recorded):
// the panel run, its output folder, the frames played, drawn and written, the progress, the
// contact sheet and the sound track. What drives it gives the run its input, and a hook that
// is told of every frame: the hook chooses the frame's moments for the sheet, may end the
// render early, and writes whatever else its source keeps (FlightGear's inputs.csv).
//
// What a render promises:
// - Opening: its first line is "<name>: panel <file>", the panel it draws; then the run is
//   opened (run/panel_run.h). A file at fault throws before anything is written or any
//   folder named.
// - open(): the folder is made and cleared of the frame files and the sheet of an earlier
//   run, which would mix with this one's; then the input starts, the gauges open, and the
//   line "<name>: writing into <folder>" says where the render goes. A source checks what it
//   is given (its clicks, its ports) before, so a refusal deletes nothing.
// - play(): a line "<name>: [at most] N frames at R per second [from <source>], module
//   <what>"; frame by frame, the run's cycle on the calling thread, then the hook, then the
//   frame handed to the frame writer (run/frame_writer.h), which draws and writes it on
//   `jobs` threads with the same bytes for any number (the frame copied, so the run goes on
//   meanwhile). The frames written (0, N, 2N, ...) are numbered one after the other,
//   frame_00000, frame_00001, ..., as a video tool reads them. A frame neither written nor
//   on the sheet is not drawn. Once the first is written, a render that will write more than
//   kLargeRenderBytes says so, with the figure (run/render_size.h). The progress moves on as
//   frames come back; a render the hook ends early finishes its line saying so. Then
//   `clicks.wav`, as long as the frames run, with every sound the module played at its
//   frame's time (written silent when none played, so every render has its track), and
//   `sheet.png` when any moment was chosen (without one there is no sheet).
// - Every frame, the sheet and the sound track are written whole or not at all, under a
//   temporary name then renamed (bench/output/whole_file.h).
// - SIGINT or SIGTERM during play() stops it before the next frame (run/render_interrupt.h):
//   the frames in flight are written, the line "interrupted at frame N of M" ends the
//   progress, and the sound track and the sheet of the frames rendered are written; the
//   result says it was interrupted, for the command to exit with kInterruptedStatus.
// - The first frame that cannot be drawn or written throws, naming its file.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/cycle/gauge_frame.h"
#include "panel_run.h"
#include "sheet_shot.h"

namespace run {

// How every render writes, however it is driven; part of each render's options.
struct RenderOutputOptions {
  std::string out;                    // output folder; empty: build/render/<name>
  int jobs = 1;                       // threads drawing and writing frames; 1: the calling
                                      // thread alone
  bool progress_on_terminal = false;  // the progress stream is a terminal: redraw one line
};

// Where a render writes and how.
struct RenderTarget {
  std::string name;  // heads its progress lines and its sheet
  std::filesystem::path out;
  int jobs = 1;
  bool progress_on_terminal = false;
};

// A render named `name` into --out, else into build/render/<folder>.
RenderTarget render_target(std::string name, const std::string& folder,
                           const RenderOutputOptions& options);

// The frames a render plays.
struct FramePlan {
  int frames;                   // to play, unless the hook ends the render sooner
  int png_every;                // frames 0, N, 2N, ... are written as PNG
  bool may_end_sooner = false;  // the progress says "at most N frames"
  std::string from = {};        // where the frames come from, for the progress; empty: none
};

// What the hook says of a frame just run.
struct FrameNotes {
  std::vector<SheetShot> shots;  // the sheet's moments at this frame
  bool last = false;             // the render ends with this frame
};

// Told of each frame after its cycle: its number and what the gauges sent.
using FrameHook =
    std::function<FrameNotes(int frame, const std::vector<cycle::GaugeFrame>& gauges)>;

struct RenderResult {
  int frames_rendered = 0;
  int frames_planned = 0;  // the plan's frames: the most it would have rendered
  int frames_written = 0;
  int png_every = 1;         // file k of the pattern is frame k * png_every
  bool interrupted = false;  // a signal stopped it
  int sounds = 0;
  std::string frame_pattern;  // "<out>/frame_%05d.png"
  std::string sheet;          // empty: no moment was chosen
  std::string sound_track;
};

// How the written files stand to the frames, after the pattern: empty when every frame is
// written, else " (one frame in 10: file k is frame 10k)".
std::string frame_numbering(const RenderResult& result);
// The command's exit status: 0, or kInterruptedStatus when a signal stopped the render.
int exit_status(const RenderResult& result);

class RenderDriver {
 public:
  // Throws std::runtime_error naming the file (and line) at fault, as PanelRun does.
  RenderDriver(RenderTarget target, const PanelOptions& options, const scenario::Scenario* scenario,
               std::ostream& progress);
  RenderDriver(const RenderDriver&) = delete;
  RenderDriver& operator=(const RenderDriver&) = delete;

  PanelRun& run() { return run_; }
  const std::filesystem::path& out() const { return target_.out; }

  // Makes the folder ready and opens the run on `input`, which outlives the render.
  void open(PanelInput& input);
  // Plays the frames; throws as the frame writer does.
  RenderResult play(const FramePlan& plan, const FrameHook& hook);

 private:
  RenderTarget target_;
  std::ostream& progress_;
  std::vector<CapturedSound> track_;  // every sound of the run; before the run, whose sink it is
  PanelRun run_;
};

}  // namespace run
