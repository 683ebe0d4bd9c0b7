// A mono 16-bit PCM track, mixed from sounds placed at given times, written as a RIFF/WAVE
// file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace output {

struct PcmFormat {
  uint32_t samples_per_second;
  uint16_t channels;         // 1 or 2; a stereo sound is mixed down to mono
  uint16_t bits_per_sample;  // 8 (unsigned) or 16 (signed)
};

class SoundTrack {
 public:
  SoundTrack(uint32_t samples_per_second, double seconds);

  // Adds a sound at `time`, its samples scaled by `gain` (1.0 = as recorded); converted to the
  // track's rate by nearest sample. Throws std::invalid_argument for a format it cannot read.
  void mix(double time, std::span<const uint8_t> samples, const PcmFormat& format, double gain);

  uint32_t samples_per_second() const { return rate_; }
  const std::vector<float>& samples() const { return mix_; }  // -1..1 before clipping
  // Written whole or not at all (whole_file.h); throws std::runtime_error naming the path.
  void write(const std::string& path) const;

 private:
  uint32_t rate_;
  std::vector<float> mix_;
};

// The fields of a RIFF/WAVE file's fmt chunk, as WAVEFORMATEX carries them.
struct WaveFormat {
  uint16_t format_tag;  // 1: PCM
  uint16_t channels;
  uint32_t samples_per_second;
  uint32_t bytes_per_second;
  uint16_t block_align;
  uint16_t bits_per_sample;
};

// The 44 bytes of a RIFF/WAVE file before its `data_bytes` bytes of samples.
std::string wave_header(const WaveFormat& format, uint32_t data_bytes);

// The gain of a DirectSound volume in hundredths of a decibel (0 = full, -1000 = 10 dB down).
double gain_of_volume(int32_t hundredths_of_db);

}  // namespace output
