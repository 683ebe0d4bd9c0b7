// The host's view of the DirectSound stand-in: what the module asked of the sound device and
// what it played, so the bench can play or record it and tests can check it, plus switches
// that make the device fail. One instance per process, shared by the host and every loaded
// module (this is a shared library for that reason). Called on the host's one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "module/system_interfaces.h"

namespace dsound_standin {

// A buffer description as CreateSoundBuffer received it; the format is copied.
struct ReceivedDescription {
  uint32_t size;                       // dwSize
  uint32_t flags;                      // dwFlags
  uint32_t buffer_bytes;               // dwBufferBytes
  uint32_t reserved;                   // dwReserved
  const WAVEFORMATEX* format_address;  // lpwfxFormat as passed
  WAVEFORMATEX format;                 // the 18 bytes at lpwfxFormat
  bool guid_is_zero;                   // guid3DAlgorithm all zero
};

// A live buffer as the device holds it.
struct BufferState {
  ReceivedDescription description;
  std::vector<uint8_t> samples;  // dwBufferBytes bytes, zero until written through Lock
  int32_t volume = 0;            // hundredths of a decibel, 0 = full
  int32_t pan = 0;
  uint32_t frequency = 0;  // 0: the format's own rate
  uint32_t position = 0;
  bool playing = false;
  bool looping = false;
  bool locked = false;
};

// One Play call: which buffer, the host's frame counter at the time, and everything needed
// to reproduce the sound.
struct PlayedSound {
  const IDirectSoundBuffer* buffer;
  uint64_t frame;
  uint32_t play_flags;
  int32_t volume;
  int32_t pan;
  uint32_t frequency;
  WAVEFORMATEX format;
  std::vector<uint8_t> samples;
};

struct Failures {
  bool device_creation = false;  // DirectSoundCreate reports no driver
  bool buffer_creation = false;  // CreateSoundBuffer reports no memory
  bool lock = false;             // Lock reports a lost buffer
};

// Frees every device and buffer, clears the logs and the failures, frame back to 0, and
// keeps every entry of the logs again.
void reset();
// How much of the call and play logs is kept: every entry (nullopt: tests), or the newest
// `entries` of each (a bench run, which hands each sound to the play listener as it comes
// and may run for hours).
// Throws std::invalid_argument for 0: the listener is handed the newest entry.
void keep_newest(std::optional<size_t> entries);
void set_failures(const Failures& failures);
// The host's clock, stamped on every played sound.
void set_frame(uint64_t frame);
// Called on every Play, after it is logged (the bench plays the sound from here).
void set_play_listener(std::function<void(const PlayedSound&)> listener);

// Method calls in order, one line each: "DirectSoundCreate", "SetCooperativeLevel",
// "CreateSoundBuffer", "Lock", "Unlock", "Play", "Stop", "SetCurrentPosition 12",
// "SetVolume -1000", "SetPan 0", "SetFrequency 0", "Release buffer", "Release device", ...
const std::deque<std::string>& calls();
const std::deque<PlayedSound>& played();
const std::vector<ReceivedDescription>& received_descriptions();
// Every SetCooperativeLevel call: the window and the level.
struct CooperativeLevel {
  HWND window;
  uint32_t level;
};
const std::vector<CooperativeLevel>& cooperative_levels();
// Calls DirectSound would reject or that break its rules (a buffer used after release, a
// device released before its buffers, an Unlock that does not match the Lock...).
const std::vector<std::string>& misuse();

int live_devices();
int live_buffers();
// The state of a live buffer, or null when the pointer is no live buffer of the stand-in.
const BufferState* buffer_state(const IDirectSoundBuffer* buffer);

}  // namespace dsound_standin
