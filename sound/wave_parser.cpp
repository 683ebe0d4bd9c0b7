#include "wave_parser.h"

namespace {

constexpr uint32_t four_cc(const char (&tag)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(tag[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[3])) << 24;
}

constexpr uint32_t kRiffTag = four_cc("RIFF");
constexpr uint32_t kWaveForm = four_cc("WAVE");
constexpr uint32_t kFormatTag = four_cc("fmt ");
constexpr uint32_t kDataTag = four_cc("data");

constexpr uint32_t kRiffSizeEnd = 8;        // "RIFF" and the size: the RIFF size counts from here
constexpr uint32_t kRiffHeaderLength = 12;  // "RIFF", size, "WAVE": the first chunk starts here
constexpr uint32_t kChunkHeaderLength = 8;  // tag and length

// Little-endian, at any alignment.
uint32_t read_u32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

int parse_wave(const void* image, uint32_t image_length, const WAVEFORMATEX** format,
               uint32_t* format_length, const void** data, uint32_t* size) {
  if (format) *format = nullptr;
  if (format_length) *format_length = 0;
  if (data) *data = nullptr;
  if (size) *size = 0;

  const auto* bytes = static_cast<const uint8_t*>(image);
  if (!bytes || image_length < kRiffHeaderLength) return 0;
  if (read_u32(bytes) != kRiffTag || read_u32(bytes + kRiffHeaderLength - 4) != kWaveForm) return 0;
  const uint32_t riff_size = read_u32(bytes + 4);
  if (riff_size > image_length - kRiffSizeEnd) return 0;
  // Every offset below stays within [0, riff_end], and riff_end within the image.
  const uint32_t riff_end = kRiffSizeEnd + riff_size;

  uint32_t chunk = kRiffHeaderLength;
  while (chunk < riff_end) {
    if (riff_end - chunk < kChunkHeaderLength) return 0;
    const uint32_t tag = read_u32(bytes + chunk);
    const uint32_t length = read_u32(bytes + chunk + 4);
    const uint32_t body = chunk + kChunkHeaderLength;
    if (length > riff_end - body) return 0;

    if (tag == kFormatTag && format && !*format) {
      if (length < kMinimumFormatLength) return 0;
      *format = reinterpret_cast<const WAVEFORMATEX*>(bytes + body);
      if (format_length) *format_length = length;
      if ((!data || *data) && (!size || *size)) return 1;
    } else if (tag == kDataTag && ((data && !*data) || (size && !*size))) {
      if (data) *data = bytes + body;
      if (size) *size = length;
      if (!format || *format) return 1;
    }

    // A chunk of odd length is followed by one pad byte, which the last chunk may lack.
    const uint32_t padded_length = length + (length & 1);
    if (padded_length >= riff_end - body) break;
    chunk = body + padded_length;
  }
  return 0;
}
