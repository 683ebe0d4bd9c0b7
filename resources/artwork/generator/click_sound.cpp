#include "click_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr uint32_t kSampleRate = 22050;
constexpr uint32_t kSampleCount = 1132;  // about 51 ms
constexpr uint16_t kPcm = 1;             // WAVE_FORMAT_PCM
constexpr uint16_t kMono = 1;
constexpr uint16_t kBitsPerSample = 8;
constexpr uint16_t kBlockAlign = 1;  // one 8-bit channel
constexpr uint32_t kFormatChunkSize = 16;
constexpr double kSilence = 128.0;       // 8-bit PCM is unsigned, centred on 128
constexpr double kPeak = 110.0;          // loudest sample, below the 127 limit
constexpr double kSecondTickAt = 0.009;  // s after the strike
constexpr double kSecondTickLevel = 0.45;
constexpr uint32_t kFadeOutSamples = 96;  // guarantees the image ends in silence
constexpr uint32_t kNoiseSeed = 0x2545F491u;

// A fixed pseudo-random sequence, so the click is the same on every run.
class Noise {
 public:
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_ = kNoiseSeed;
};

// One strike of the detent: a burst of noise and three decaying resonances of the knob.
double strike(double t, double noise) {
  if (t < 0.0) return 0.0;
  const double burst = noise * std::exp(-t / 0.0006);
  const double body =
      0.55 * std::sin(2.0 * std::numbers::pi * 2900.0 * t) * std::exp(-t / 0.004) +
      0.35 * std::sin(2.0 * std::numbers::pi * 1150.0 * t + 0.6) * std::exp(-t / 0.007) +
      0.25 * std::sin(2.0 * std::numbers::pi * 5200.0 * t) * std::exp(-t / 0.0015);
  return burst + body;
}

std::vector<double> click_signal() {
  Noise noise;
  std::vector<double> signal(kSampleCount);
  for (uint32_t i = 0; i < kSampleCount; ++i) {
    const double t = double(i) / kSampleRate;
    const double n = noise.next();
    signal[i] = strike(t, n) + kSecondTickLevel * strike(t - kSecondTickAt, n);
    if (i >= kSampleCount - kFadeOutSamples) {
      signal[i] *= double(kSampleCount - 1 - i) / kFadeOutSamples;
    }
  }
  return signal;
}

}  // namespace

Bytes click_wave() {
  const std::vector<double> signal = click_signal();
  double loudest = 0.0;
  for (double s : signal) loudest = std::max(loudest, std::fabs(s));
  const double gain = kPeak / loudest;

  Bytes out;
  put_tag(out, "RIFF");
  put_u32(out, 4 + (8 + kFormatChunkSize) + (8 + kSampleCount));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, kFormatChunkSize);
  put_u16(out, kPcm);
  put_u16(out, kMono);
  put_u32(out, kSampleRate);
  put_u32(out, kSampleRate * kBlockAlign);  // bytes per second
  put_u16(out, kBlockAlign);
  put_u16(out, kBitsPerSample);
  put_tag(out, "data");
  put_u32(out, kSampleCount);
  for (double s : signal) {
    put_u8(out, uint8_t(std::clamp(std::lround(kSilence + s * gain), 0L, 255L)));
  }
  return out;
}
