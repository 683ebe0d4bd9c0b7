// What every render writes, whatever drives the panel (a scenario, FlightGear): the frame
// files, the panel's drawing surface and the sound track.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/handles/cairo_handles.h"
#include "bench/layout/panel_layout.h"
#include "sound_capture.h"

namespace run {

constexpr const char* kFramePattern = "frame_%05d.png";
constexpr const char* kSheetFile = "sheet.png";
constexpr const char* kSoundTrackFile = "clicks.wav";
constexpr int kSheetThumbnailWidth = 640;

// "<out>/frame_00012.png" for the 13th frame written (not the 13th played).
std::string frame_file(const std::filesystem::path& out, int written);
// Removes the frame files and the sheet of an earlier run, which would mix with this run's,
// and what a run killed part-way left under a temporary name; nothing else of the folder.
void clear_earlier_render(const std::filesystem::path& out);

// The whole panel's picture and a cairo context on it.
struct PanelSurface {
  explicit PanelSurface(const layout::PanelLayout& layout);
  handles::OwnedCairoSurface surface;
  handles::OwnedCairo cr;  // after the surface it draws on, so it goes first
};

// Mixes every captured sound at its frame's time into a track as long as the run and writes
// it as WAV; returns the number of sounds.
int write_sound_track(const std::vector<CapturedSound>& sounds, int frame_count, double frame_rate,
                      const std::string& path);

// The size of the sound track of `frame_count` frames, in bytes.
std::uintmax_t sound_track_bytes(int frame_count, double frame_rate);

}  // namespace run
