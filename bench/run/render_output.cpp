#include "render_output.h"

#include <cstdio>
#include <stdexcept>

#include "bench/output/wav_writer.h"
#include "bench/render/panel_renderer.h"

using layout::PanelLayout;

namespace run {

namespace {

constexpr uint32_t kTrackRate = 22050;  // the click's own rate

}  // namespace

std::string frame_file(const std::filesystem::path& out, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, kFramePattern, frame);
  return (out / name).string();
}

void clear_earlier_render(const std::filesystem::path& out) {
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("frame_", 0) == 0 && entry.path().extension() == ".png") {
      std::filesystem::remove(entry.path());
    }
  }
  std::filesystem::remove(out / kSheetFile);
}

PanelSurface::PanelSurface(const PanelLayout& layout)
    : surface(render::create_panel_surface(layout)), cr(cairo_create(surface.get())) {}

int write_sound_track(const std::vector<CapturedSound>& sounds, int frame_count, double frame_rate,
                      const std::string& path) {
  output::SoundTrack track(kTrackRate, frame_count / frame_rate);
  int mixed = 0;
  for (const CapturedSound& sound : sounds) {
    track.mix(double(sound.frame) / frame_rate, sound.samples, sound.format,
              output::gain_of_volume(sound.volume));
    ++mixed;
  }
  track.write(path);
  return mixed;
}

}  // namespace run
