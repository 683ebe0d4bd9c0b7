// The wave sound player: one DirectSound device for the module, buffers loaded from wave
// resources or files, and thin operations on them. Every operation returns 1 for success and
// 0 for failure; the thin ones (play_sound on) return 1 whatever DirectSound reports and do
// nothing on a null buffer. Called on the host's one thread only.
#pragma once

#include "module/system_interfaces.h"

// The one sound device, from create_sound_device to release_sound_device; null otherwise.
extern IDirectSound* sound_device;
// The module whose resources load_sound searches; set by create_sound_device.
extern HMODULE sound_module;

// Description of every buffer: static, with frequency, pan, volume control and the
// accurate play position.
constexpr DWORD kSoundBufferFlags = kDsbCapsStatic | kDsbCapsCtrlFrequency | kDsbCapsCtrlPan |
                                    kDsbCapsCtrlVolume | kDsbCapsGetCurrentPosition2;
static_assert(kSoundBufferFlags == 0x100E2);

// Copies `size` bytes of `source` into the start of the buffer.
int fill_sound_buffer(IDirectSoundBuffer* buffer, const void* source, uint32_t size);

// Remembers the module and creates the default device, cooperating with the active window.
// Returns 1 even when no device could be made (sound_device then stays null).
int create_sound_device(HMODULE module);

// A new buffer holding the wave `name`, from the module's raw-data resource of that name or
// else from the file of that name; null when neither loads or there is no device.
IDirectSoundBuffer* load_sound(LPCSTR name);

int play_sound(IDirectSoundBuffer* buffer, DWORD flags);  // flags 0 plays once
int stop_sound(IDirectSoundBuffer* buffer);
int set_sound_position(IDirectSoundBuffer* buffer, DWORD position);
// Volume in hundredths of a decibel, clamped to -10000 .. 0.
int set_sound_volume(IDirectSoundBuffer* buffer, LONG volume);
int set_sound_pan(IDirectSoundBuffer* buffer, LONG pan);
int set_sound_frequency(IDirectSoundBuffer* buffer, DWORD frequency);
int release_sound(IDirectSoundBuffer* buffer);
int release_sound_device();
