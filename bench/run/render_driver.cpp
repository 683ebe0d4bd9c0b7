/*
 * Drives a render from its first progress line to the sound track and the contact sheet. The
 * constructor opens the run, open() readies the folder and starts the input, and play() then
 * loops: run a cycle, ask the hook, hand the frame to the writer. Sounds reach track_ through the
 * run's sink while the cycles go on, and are written out once the number of frames rendered is
 * known.
 */
#include "render_driver.h"

#include <system_error>

#include "bench/output/contact_sheet.h"
#include "bench/project_paths.h"
#include "frame_writer.h"
#include "render_interrupt.h"
#include "render_output.h"
#include "render_progress.h"
#include "render_size.h"

namespace run {

namespace {

namespace fs = std::filesystem;

// The first line of a render, before the panel is read (and its warnings printed).
const scenario::Scenario* announced(const std::string& name, const PanelOptions& options,
                                    const scenario::Scenario* scenario, std::ostream& progress) {
  // Hands the scenario back so that it can be called inside the initialiser of run_, which puts
  // this line ahead of the warnings the run's constructor prints.
  progress << name << ": panel " << run_panel(options, scenario).file << "\n";
  return scenario;
}

// Once the first PNG is on disk: a render that will write more than a few GB says so.
void warn_if_large(FrameWriter& writer, const std::string& first_png, const FramePlan& plan,
                   double frame_rate, RenderProgress& bar, const std::string& name) {
  // Waits for the frame already handed over, as its file must be complete before its size means
  // anything. The writer takes further frames afterwards.
  writer.finish();
  std::error_code error;
  const std::uintmax_t png_bytes = fs::file_size(first_png, error);
  // The warning is only advice, so a size that cannot be read skips it and the render goes on.
  if (error) return;
  // Rounds up, because frame 0 is always written: 101 frames at one in 10 make (101 + 9) / 10 = 11
  // files. png_every must be at least 1, here and in play().
  const int png_files = (plan.frames + plan.png_every - 1) / plan.png_every;
  if (const auto warning = large_render_warning(
          png_files, png_bytes, sound_track_bytes(plan.frames, frame_rate), plan.may_end_sooner)) {
    bar.note(name + ": " + *warning);
  }
}

}  // namespace

// `folder` counts only when --out is empty; `name` heads the progress either way.
RenderTarget render_target(std::string name, const std::string& folder,
                           const RenderOutputOptions& options) {
  return {std::move(name),
          options.out.empty() ? project::render_dir(folder) : fs::path(options.out), options.jobs,
          options.progress_on_terminal};
}

std::string frame_numbering(const RenderResult& result) {
  if (result.png_every == 1) return "";
  const std::string n = std::to_string(result.png_every);
  return " (one frame in " + n + ": file k is frame " + n + "k)";
}

int exit_status(const RenderResult& result) { return result.interrupted ? kInterruptedStatus : 0; }

// target_ is set before run_, whose initialiser reads its name. track_ is declared before run_
// too, so it outlives the sink that appends to it.
RenderDriver::RenderDriver(RenderTarget target, const PanelOptions& options,
                           const scenario::Scenario* scenario, std::ostream& progress)
    : target_(std::move(target)),
      progress_(progress),
      run_(options, announced(target_.name, options, scenario, progress), progress) {
  // The run keeps the newest sounds alone; the track takes every one, as it is played.
  run_.set_sound_sink([this](const dsound_standin::PlayedSound& sound) {
    track_.push_back(captured(sound));
  });
}

void RenderDriver::open(PanelInput& input) {
  fs::create_directories(target_.out);
  clear_earlier_render(target_.out);
  run_.open(&input);
  // Printed only once the folder is ready and the gauges are open, so a failure in either leaves
  // no such line.
  progress_ << target_.name << ": writing into " << target_.out.string() << "\n";
}

RenderResult RenderDriver::play(const FramePlan& plan, const FrameHook& hook) {
  const double frame_rate = run_.frame_rate();  // the input's, which the run forgets on closing
  progress_ << target_.name << ": " << (plan.may_end_sooner ? "at most " : "") << plan.frames
            << " frames at " << frame_rate << " per second"
            << (plan.from.empty() ? "" : " from " + plan.from) << ", module "
            << run_.module_description() << "\n";
  // The sheet and the bar are declared before the writer that uses them, and so are destroyed
  // after it, also when a frame throws.
  output::ContactSheet sheet(target_.name, kSheetThumbnailWidth);
  RenderProgress bar(progress_, plan.frames, target_.progress_on_terminal);
  FrameWriter writer(run_.layout(), run_.picture_maker(), target_.jobs, sheet, bar);
  const InterruptWatch interrupt;
  RenderResult result;
  for (bool last = false; !last && result.frames_rendered < plan.frames;) {
    // Looked at between frames only, so a frame once begun still gets its hook and is handed over.
    if (interrupt.requested()) {
      result.interrupted = true;
      break;
    }
    const int frame = result.frames_rendered;
    const std::vector<cycle::GaugeFrame>& gauges = run_.run_frame();
    FrameNotes notes = hook(frame, gauges);
    last = notes.last;
    // The PNG path stays empty for a frame that is not written. With png_every 10, frames 0, 10
    // and 20 become files 0, 1 and 2.
    FrameUse use{.png_file = {}, .shots = std::move(notes.shots)};
    // Written frames are numbered one after the other, as a video tool reads them.
    if (frame % plan.png_every == 0)
      use.png_file = frame_file(target_.out, result.frames_written++);
    // Copied because `use` is moved into the writer on the next line, and the size check still
    // needs the path.
    const std::string png_file = use.png_file;
    writer.submit(gauges, run_.light(), std::move(use));
    ++result.frames_rendered;
    if (frame == 0) warn_if_large(writer, png_file, plan, frame_rate, bar, target_.name);
  }
  // The frames still in flight must be done before the progress line is ended and the sheet is
  // written.
  writer.finish();
  // Tested first, since an interrupted render usually also falls short of the plan and would
  // otherwise be reported as ended by the hook.
  if (result.interrupted) {
    bar.interrupted(result.frames_rendered);
  } else if (result.frames_rendered < plan.frames) {
    bar.ended(result.frames_rendered);
  }
  run_.close();

  result.frames_planned = plan.frames;
  result.png_every = plan.png_every;
  result.frame_pattern = (target_.out / kFramePattern).string();
  result.sound_track = (target_.out / kSoundTrackFile).string();
  // Uses the frames rendered, not those planned: a render stopped after 36 frames at 18 a second
  // gets a track of 2 seconds.
  result.sounds =
      write_sound_track(track_, result.frames_rendered, frame_rate, result.sound_track);
  if (sheet.size() > 0) {
    result.sheet = (target_.out / kSheetFile).string();
    sheet.write(result.sheet);
  }
  return result;
}

}  // namespace run
