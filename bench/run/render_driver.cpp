#include "render_driver.h"

#include "bench/output/contact_sheet.h"
#include "bench/project_paths.h"
#include "frame_writer.h"
#include "render_output.h"
#include "render_progress.h"

namespace run {

namespace {

namespace fs = std::filesystem;

// The first line of a render, before anything is opened.
RenderTarget announced(RenderTarget target, std::ostream& progress) {
  progress << target.name << ": writing into " << target.out.string() << "\n";
  return target;
}

}  // namespace

RenderTarget render_target(std::string name, const std::string& folder,
                           const RenderOutputOptions& options) {
  return {std::move(name),
          options.out.empty() ? project::render_dir(folder) : fs::path(options.out), options.jobs,
          options.progress_on_terminal};
}

RenderDriver::RenderDriver(RenderTarget target, const PanelOptions& options,
                           const scenario::Scenario* scenario, std::ostream& progress)
    : target_(announced(std::move(target), progress)),
      progress_(progress),
      run_(options, scenario, progress) {
  // The run keeps the newest sounds alone; the track takes every one, as it is played.
  run_.set_sound_sink([this](const dsound_standin::PlayedSound& sound) {
    track_.push_back(captured(sound));
  });
}

void RenderDriver::open(PanelInput& input) {
  fs::create_directories(target_.out);
  clear_earlier_render(target_.out);
  run_.open(&input);
}

RenderResult RenderDriver::play(const FramePlan& plan, const FrameHook& hook) {
  const double frame_rate = run_.frame_rate();  // the input's, which the run forgets on closing
  progress_ << target_.name << ": " << (plan.may_end_sooner ? "at most " : "") << plan.frames
            << " frames at " << frame_rate << " per second"
            << (plan.from.empty() ? "" : " from " + plan.from) << ", panel " << run_.panel().file
            << ", module " << run_.module_description() << "\n";
  output::ContactSheet sheet(target_.name, kSheetThumbnailWidth);
  RenderProgress bar(progress_, plan.frames, target_.progress_on_terminal);
  FrameWriter writer(run_.layout(), run_.picture_maker(), target_.jobs, sheet, bar);
  RenderResult result;
  for (bool last = false; !last && result.frames_rendered < plan.frames;) {
    const int frame = result.frames_rendered;
    const std::vector<cycle::GaugeFrame>& gauges = run_.run_frame();
    FrameNotes notes = hook(frame, gauges);
    last = notes.last;
    FrameUse use{.png_file = {}, .shots = std::move(notes.shots)};
    if (frame % plan.png_every == 0) {
      use.png_file = frame_file(target_.out, frame);
      ++result.frames_written;
    }
    writer.submit(gauges, run_.light(), std::move(use));
    ++result.frames_rendered;
  }
  writer.finish();
  if (result.frames_rendered < plan.frames) bar.ended(result.frames_rendered);
  run_.close();

  result.frame_pattern = (target_.out / kFramePattern).string();
  result.sound_track = (target_.out / kSoundTrackFile).string();
  result.sounds =
      write_sound_track(track_, result.frames_rendered, frame_rate, result.sound_track);
  if (sheet.size() > 0) {
    result.sheet = (target_.out / kSheetFile).string();
    sheet.write(result.sheet);
  }
  return result;
}

}  // namespace run
