/*
 * Mixes PCM sounds into a float buffer at the track's rate and turns the sum into a WAVE file.
 * Each mix call adds to what is there, so sounds may overlap and come in any order. Clipping and
 * conversion to 16 bits wait until write, which puts wave_header's bytes in front of the samples
 * and saves through write_whole.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "little_endian.h"
#include "whole_file.h"

namespace output {

namespace {
constexpr uint16_t kPcmTag = 1;
constexpr uint16_t kTrackBits = 16;
constexpr double kFullScale = 32767.0;
}  // namespace

SoundTrack::SoundTrack(uint32_t samples_per_second, double seconds)
    : rate_(samples_per_second), mix_(size_t(std::ceil(seconds * samples_per_second)), 0.0f) {}

void SoundTrack::mix(double time, std::span<const uint8_t> samples, const PcmFormat& format,
                     double gain) {
  if ((format.bits_per_sample != 8 && format.bits_per_sample != 16) ||
      (format.channels != 1 && format.channels != 2) || format.samples_per_second == 0) {
    throw std::invalid_argument("sound format " + std::to_string(format.channels) + " channels, " +
                                std::to_string(format.bits_per_sample) +
                                " bits is not PCM the "
                                "track can mix");
  }
  const size_t bytes = format.bits_per_sample / 8;
  const size_t frame_bytes = bytes * format.channels;
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
  const size_t frames = samples.size() / frame_bytes;
  const auto sample_at = [&](size_t frame, int channel) -> float {
    const size_t at = frame * frame_bytes + channel * bytes;
    // Unsigned 8-bit samples are silent at 128: 0 becomes -1.0 and 255 about 0.992.
    if (bytes == 1) return (samples[at] - 128) / 128.0f;
    return int16_t(samples[at] | samples[at + 1] << 8) / 32768.0f;
  };
  // A negative time starts the sound at the track's beginning, with none of it skipped.
  const size_t start = size_t(std::lround(std::max(0.0, time) * rate_));
  // Source frames per track sample: an 11025 Hz sound in a 22050 Hz track gives 0.5, so frames 0,
  // 0, 1, 1 are read in turn.
  const double step = double(format.samples_per_second) / rate_;
  for (size_t out = start; out < mix_.size(); ++out) {
    const size_t frame = size_t((out - start) * step);
    if (frame >= frames) break;
    float value = sample_at(frame, 0);
    if (format.channels == 2) value = (value + sample_at(frame, 1)) / 2;
    mix_[out] += float(value * gain);
  }
}

void SoundTrack::write(const std::string& path) const {
  constexpr uint16_t kFrameBytes = kTrackBits / 8;  // mono
  std::string bytes = wave_header({kPcmTag, 1, rate_, rate_ * kFrameBytes, kFrameBytes, kTrackBits},
                                  uint32_t(mix_.size() * kFrameBytes));
  for (float v : mix_) {
    put_le16(bytes, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * kFullScale))));
  }
  write_whole(path, [&](const std::string& partial) {
    std::ofstream out(partial, std::ios::binary);
    if (!out) throw std::runtime_error(path + ": cannot write the sound track");
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the test below also sees errors that appear only then.
    out.close();
    if (!out) throw std::runtime_error(path + ": writing the sound track failed");
  });
}

std::string wave_header(const WaveFormat& format, uint32_t data_bytes) {
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  put_le32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put_le32(out, 16);
  put_le16(out, format.format_tag);
  put_le16(out, format.channels);
  put_le32(out, format.samples_per_second);
  put_le32(out, format.bytes_per_second);
  put_le16(out, format.block_align);
  put_le16(out, format.bits_per_sample);
  out += "data";
  put_le32(out, data_bytes);
  return out;
}

double gain_of_volume(int32_t hundredths_of_db) {
  // 2000 is 100 hundredths times the 20 of an amplitude decibel: -600 gives 10^-0.3, about 0.5.
  // Volumes above 0 count as 0, so the gain never exceeds 1.
  return std::pow(10.0, std::min<int32_t>(hundredths_of_db, 0) / 2000.0);
}

}  // namespace output
