/*
 * Names and clears a render's files and mixes its sound track. Frame names come from one pattern,
 * and the clearing finds them again by prefix and extension, so the two change together. The
 * track's length is frames over frame rate both when it is written and when its size is foretold.
 */
#include "render_output.h"

#include <cstdio>
#include <stdexcept>

#include "bench/output/wav_writer.h"
#include "bench/output/whole_file.h"
#include "bench/render/panel_renderer.h"

using layout::PanelLayout;

namespace run {

namespace {

constexpr uint32_t kTrackRate = 22050;           // the click's own rate
constexpr std::uintmax_t kTrackSampleBytes = 2;  // 16-bit mono, as output::SoundTrack writes
constexpr std::uintmax_t kWaveHeaderBytes = 44;

}  // namespace

std::string frame_file(const std::filesystem::path& out, int written) {
  char name[32];
  std::snprintf(name, sizeof name, kFramePattern, written);
  return (out / name).string();
}

// The folder must exist, or the directory iterator throws.
void clear_earlier_render(const std::filesystem::path& out) {
  const auto earlier = [](const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return (name.rfind("frame_", 0) == 0 && file.extension() == ".png") || name == kSheetFile;
  };
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    const std::filesystem::path& file = entry.path();
    // A partial file is judged by its name without the suffix: the stem of frame_00012.png plus
    // the suffix is frame_00012.png.
    const bool partial = file.extension() == output::kPartialSuffix;
    // A finished sound track stays; only its partial is removed.
    if (earlier(partial ? file.parent_path() / file.stem() : file) ||
        (partial && file.stem() == kSoundTrackFile)) {
      std::filesystem::remove(file);
    }
  }
}

PanelSurface::PanelSurface(const PanelLayout& layout)
    : surface(render::create_panel_surface(layout)), cr(cairo_create(surface.get())) {}

int write_sound_track(const std::vector<CapturedSound>& sounds, int frame_count, double frame_rate,
                      const std::string& path) {
  output::SoundTrack track(kTrackRate, frame_count / frame_rate);
  int mixed = 0;
  for (const CapturedSound& sound : sounds) {
    // Frame 9 at 18 frames a second starts at 0.5 s.
    track.mix(double(sound.frame) / frame_rate, sound.samples, sound.format,
              output::gain_of_volume(sound.volume));
    ++mixed;
  }
  track.write(path);
  return mixed;
}

std::uintmax_t sound_track_bytes(int frame_count, double frame_rate) {
  // 648 frames at 18 a second are 36 s: 793,800 samples, so 1,587,644 bytes.
  return kWaveHeaderBytes +
         std::uintmax_t(kTrackRate * (frame_count / frame_rate)) * kTrackSampleBytes;
}

}  // namespace run
