/*
 * Plays wave sounds through DirectSound, using one device held in a global. create_sound_device
 * has to run first, because load_sound searches the module it stores and makes buffers on its
 * device. Loading finds the format and samples in a resource or a mapped file, creates a buffer of
 * the samples' length and copies them in, so the source is not needed afterwards. The other
 * operations act on a buffer the caller owns and pass their values straight on, except the volume,
 * which is clamped first.
 */
#include "sound_player.h"

#include "wave_loaders.h"

constinit IDirectSound* sound_device = nullptr;
constinit HMODULE sound_module = nullptr;

namespace {

// DirectSound reads a whole WAVEFORMATEX; a shorter "fmt " chunk (a plain PCM one has 16
// bytes) is copied into a zero-filled record so nothing past the chunk is read.
const WAVEFORMATEX* whole_format(const WAVEFORMATEX* format, uint32_t format_length,
                                 WAVEFORMATEX& padded) {
  if (format_length >= sizeof(WAVEFORMATEX)) return format;
  // A 16-byte chunk ends just before cbSize, so the zero fill is what gives that field its 0. The
  // copy lives in the caller's variable, which must last until CreateSoundBuffer returns.
  padded = WAVEFORMATEX{};
  __builtin_memcpy(&padded, format, format_length);
  return &padded;
}

// A buffer made from the description (format and length already filled in by a loader) and
// filled with the samples; null when there is no device or DirectSound refuses.
IDirectSoundBuffer* create_filled_buffer(DSBUFFERDESC& description, uint32_t format_length,
                                         const void* samples) {
  if (!sound_device) return nullptr;
  WAVEFORMATEX padded;
  description.lpwfxFormat = whole_format(description.lpwfxFormat, format_length, padded);
  IDirectSoundBuffer* buffer = nullptr;
  const HRESULT created =
      sound_device->lpVtbl->CreateSoundBuffer(sound_device, &description, &buffer, nullptr);
  if (hresult_failed(created)) return nullptr;
  if (!fill_sound_buffer(buffer, samples, description.dwBufferBytes)) {
    // The buffer exists by now, so a failed fill has to release it or it would leak.
    buffer->lpVtbl->Release(buffer);
    return nullptr;
  }
  return buffer;
}

}  // namespace

int fill_sound_buffer(IDirectSoundBuffer* buffer, const void* source, uint32_t size) {
  if (!buffer || !source || size == 0) return 0;
  void* part_1 = nullptr;
  void* part_2 = nullptr;
  DWORD length_1 = 0;
  DWORD length_2 = 0;
  if (hresult_failed(
          buffer->lpVtbl->Lock(buffer, 0, size, &part_1, &length_1, &part_2, &length_2, 0))) {
    return 0;
  }
  const auto* bytes = static_cast<const uint8_t*>(source);
  // Lock returns two parts when the range wraps past the buffer's end. Locking 8 bytes at offset 0
  // of an 8-byte buffer gives a first part of 8 and an empty second one.
  __builtin_memcpy(part_1, bytes, length_1);
  if (length_2 != 0) __builtin_memcpy(part_2, bytes + length_1, length_2);
  buffer->lpVtbl->Unlock(buffer, part_1, length_1, part_2, length_2);
  return 1;
}

int create_sound_device(HMODULE module) {
  sound_module = module;
  IDirectSound* device = nullptr;
  sound_device = hresult_failed(DirectSoundCreate(nullptr, &device, nullptr)) ? nullptr : device;
  if (sound_device) {
    sound_device->lpVtbl->SetCooperativeLevel(sound_device, GetActiveWindow(), kDsSclNormal);
  }
  return 1;
}

IDirectSoundBuffer* load_sound(LPCSTR name) {
  DSBUFFERDESC description{};
  description.dwSize = sizeof(DSBUFFERDESC);
  description.dwFlags = kSoundBufferFlags;
  uint32_t format_length = 0;
  const void* samples = nullptr;

  if (load_wave_resource(sound_module, name, &description.lpwfxFormat, &format_length, &samples,
                         &description.dwBufferBytes)) {
    // Once the resource parses, this result is final: if no buffer can be made, the file is not
    // tried.
    return create_filled_buffer(description, format_length, samples);
  }
  const void* view = nullptr;
  if (!load_wave_file(name, &description.lpwfxFormat, &format_length, &samples,
                      &description.dwBufferBytes, &view)) {
    return nullptr;
  }
  // Format and samples still point into the mapped view, so the copy must come before the
  // unmapping.
  IDirectSoundBuffer* buffer = create_filled_buffer(description, format_length, samples);
  UnmapViewOfFile(view);  // the samples now live in the buffer, if there is one
  return buffer;
}

int play_sound(IDirectSoundBuffer* buffer, DWORD flags) {
  if (buffer) buffer->lpVtbl->Play(buffer, 0, 0, flags);
  return 1;
}

int stop_sound(IDirectSoundBuffer* buffer) {
  if (buffer) buffer->lpVtbl->Stop(buffer);
  return 1;
}

int set_sound_position(IDirectSoundBuffer* buffer, DWORD position) {
  if (buffer) buffer->lpVtbl->SetCurrentPosition(buffer, position);
  return 1;
}

int set_sound_volume(IDirectSoundBuffer* buffer, LONG volume) {
  // For example, 500 becomes 0 and -20000 becomes -10000.
  if (volume > kDsbVolumeMax) volume = kDsbVolumeMax;
  if (volume < kDsbVolumeMin) volume = kDsbVolumeMin;
  if (buffer) buffer->lpVtbl->SetVolume(buffer, volume);
  return 1;
}

int set_sound_pan(IDirectSoundBuffer* buffer, LONG pan) {
  if (buffer) buffer->lpVtbl->SetPan(buffer, pan);
  return 1;
}

int set_sound_frequency(IDirectSoundBuffer* buffer, DWORD frequency) {
  if (buffer) buffer->lpVtbl->SetFrequency(buffer, frequency);
  return 1;
}

int release_sound(IDirectSoundBuffer* buffer) {
  if (buffer) buffer->lpVtbl->Release(buffer);
  return 1;
}

int release_sound_device() {
  if (sound_device) sound_device->lpVtbl->Release(sound_device);
  // Cleared so that a second release does nothing and a later load_sound returns null.
  sound_device = nullptr;
  return 1;
}
