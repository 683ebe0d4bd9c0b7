// Small handmade RIFF/WAVE images for tests: chunks spelled out byte by byte, so a test
// shows exactly which tag, length or pad byte it is about.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace wave_images {

using Bytes = std::vector<uint8_t>;

inline void put_u16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put_u32(Bytes& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void put_tag(Bytes& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A chunk: tag, length, data, and the pad byte after odd data. `declared_length` overrides
// the length field, for damaged chunks.
inline Bytes chunk(const char (&tag)[5], const Bytes& data, int64_t declared_length = -1) {
  Bytes out;
  put_tag(out, tag);
  put_u32(out, declared_length < 0 ? static_cast<uint32_t>(data.size())
                                   : static_cast<uint32_t>(declared_length));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2) out.push_back(0);
  return out;
}

// "RIFF", the size of what follows it, "WAVE", the chunks. `declared_size` overrides the size.
inline Bytes riff(std::initializer_list<Bytes> chunks, int64_t declared_size = -1) {
  Bytes body;
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out;
  put_tag(out, "RIFF");
  put_u32(out, declared_size < 0 ? static_cast<uint32_t>(body.size() + 4)
                                 : static_cast<uint32_t>(declared_size));
  put_tag(out, "WAVE");
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

struct PcmFormat {
  uint16_t channels = 1;
  uint32_t samples_per_second = 22050;
  uint16_t bits_per_sample = 8;
};

// The data of a "fmt " chunk: the PCM fields, cut to `length` bytes (14, 16) or extended with
// cbSize and that many extra bytes (length 18 and more).
inline Bytes pcm_format_data(const PcmFormat& f = {}, size_t length = 16) {
  Bytes out;
  const uint16_t block_align = static_cast<uint16_t>(f.channels * f.bits_per_sample / 8);
  put_u16(out, 1);  // PCM
  put_u16(out, f.channels);
  put_u32(out, f.samples_per_second);
  put_u32(out, f.samples_per_second * block_align);
  put_u16(out, block_align);
  put_u16(out, f.bits_per_sample);
  if (length >= 18) put_u16(out, static_cast<uint16_t>(length - 18));
  out.resize(length, 0xEE);  // extra format bytes, or the cut
  return out;
}

inline Bytes format_chunk(size_t length = 16, const PcmFormat& f = {}) {
  return chunk("fmt ", pcm_format_data(f, length));
}

// A recognisable run of 8-bit samples.
inline Bytes samples(size_t count, uint8_t first = 0x80) {
  Bytes out(count);
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(first + i * 7);
  return out;
}

inline Bytes data_chunk(const Bytes& sample_bytes) { return chunk("data", sample_bytes); }

// A click-like wave: 16-byte PCM format (mono, 8 bits, 22 050 per second), then the samples.
inline Bytes click_wave(const Bytes& sample_bytes) {
  return riff({format_chunk(), data_chunk(sample_bytes)});
}

}  // namespace wave_images
