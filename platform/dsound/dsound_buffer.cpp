// The stand-in's sound buffers: IDirectSoundBuffer's methods over samples held in memory.
// Controls need their capability flag and values in DirectSound's ranges, as on Windows.
#include <algorithm>
#include <cstring>

#include "module/host_callback.h"
#include "dsound_objects.h"

namespace dsound_standin {
namespace {

// Implements a sound buffer's COM methods on plain memory; nothing here makes a sound or advances
// the play position by itself. Every method logs its call, then looks its pointer up in the
// process-wide record, and a pointer that is not live gets an error, or a count of 0. Samples go
// in through Lock, which lends pointers into the buffer, and Unlock, which ends the loan. Play
// then copies samples and settings into a log entry and passes it to the listener. new_buffer
// enters a buffer in the record, and the last Release moves it to the released ones.
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);  // E_NOINTERFACE
constexpr HRESULT kBufferLost = static_cast<HRESULT>(0x88780096);   // DSERR_BUFFERLOST
constexpr HRESULT kUnsupported = static_cast<HRESULT>(0x80004001);  // DSERR_UNSUPPORTED
constexpr HRESULT kAlreadyInitialized = static_cast<HRESULT>(0x88780082);
constexpr DWORD kStatusPlaying = 0x1;  // DSBSTATUS_PLAYING
constexpr DWORD kStatusLooping = 0x4;  // DSBSTATUS_LOOPING

// Narrows live_buffer to the state most methods work on. The result points into the recorded
// buffer, so a write through it changes that buffer. On null the misuse is already recorded, and
// the caller only has to return its error.
BufferState* state_of(IDirectSoundBuffer* self, const char* method) {
  Buffer* buffer = live_buffer(self, method);
  return buffer ? &buffer->state : nullptr;
}

bool has_control(const BufferState& state, DWORD flag) {
  return (state.description.flags & flag) != 0;
}

HRESULT CORVANE_HOST_CALLBACK query_interface(IDirectSoundBuffer* self, const GUID*,
                                              void** object) {
  log_call("QueryInterface buffer");
  // COM wants the out pointer null on failure, and this method fails on every path, so it is
  // cleared before the lookup.
  if (object) *object = nullptr;
  return state_of(self, "QueryInterface") ? kNoInterface : kDsErrInvalidParam;
}

ULONG CORVANE_HOST_CALLBACK add_ref(IDirectSoundBuffer* self) {
  log_call("AddRef buffer");
  Buffer* buffer = live_buffer(self, "AddRef");
  return buffer ? ++buffer->references : 0;
}

// Counts down from the one reference a new buffer starts with. At zero the object leaves the live
// map but is not destroyed, so later lookups of the same pointer fail and are recorded.
ULONG CORVANE_HOST_CALLBACK release(IDirectSoundBuffer* self) {
  log_call("Release buffer");
  Buffer* buffer = live_buffer(self, "Release");
  if (!buffer) return 0;
  if (--buffer->references != 0) return buffer->references;
  auto it = record().buffers.find(self);
  // Ownership has to move out before the erase, which would otherwise destroy the object. The
  // object itself keeps its address.
  record().released_buffers.push_back(std::move(it->second));
  record().buffers.erase(it);
  return 0;
}

HRESULT CORVANE_HOST_CALLBACK get_caps(IDirectSoundBuffer* self, DSBCAPS*) {
  log_call("GetCaps buffer");
  return state_of(self, "GetCaps") ? kUnsupported : kDsErrInvalidParam;
}

// Reports one stored position for both cursors, and either pointer may be null. The value is 0 or
// whatever SetCurrentPosition last stored; Play and Stop leave it alone.
HRESULT CORVANE_HOST_CALLBACK get_current_position(IDirectSoundBuffer* self, DWORD* play,
                                                   DWORD* write) {
  log_call("GetCurrentPosition");
  BufferState* state = state_of(self, "GetCurrentPosition");
  if (!state) return kDsErrInvalidParam;
  if (play) *play = state->position;
  if (write) *write = state->position;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK get_format(IDirectSoundBuffer* self, WAVEFORMATEX* format, DWORD size,
                                         DWORD* written) {
  log_call("GetFormat");
  BufferState* state = state_of(self, "GetFormat");
  if (!state) return kDsErrInvalidParam;
  // A short destination gets only the leading bytes: with size 16, 16 of the 18 bytes are copied
  // and 16 is reported.
  const DWORD n = std::min<DWORD>(size, sizeof(WAVEFORMATEX));
  if (format) std::memcpy(format, &state->description.format, n);
  // With no destination the full structure size is reported, so a caller can ask how much room it
  // needs.
  if (written) *written = format ? n : sizeof(WAVEFORMATEX);
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK get_volume(IDirectSoundBuffer* self, LONG* volume) {
  log_call("GetVolume");
  BufferState* state = state_of(self, "GetVolume");
  if (!state || !volume) return kDsErrInvalidParam;
  if (!has_control(*state, kDsbCapsCtrlVolume)) return kDsErrControlUnavail;
  *volume = state->volume;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK get_pan(IDirectSoundBuffer* self, LONG* pan) {
  log_call("GetPan");
  BufferState* state = state_of(self, "GetPan");
  if (!state || !pan) return kDsErrInvalidParam;
  if (!has_control(*state, kDsbCapsCtrlPan)) return kDsErrControlUnavail;
  *pan = state->pan;
  return kResultOk;
}

// A stored frequency of 0 means the format's own rate, so the caller is given that rate and not
// the 0: an untouched 22050 Hz buffer answers 22050.
HRESULT CORVANE_HOST_CALLBACK get_frequency(IDirectSoundBuffer* self, DWORD* frequency) {
  log_call("GetFrequency");
  BufferState* state = state_of(self, "GetFrequency");
  if (!state || !frequency) return kDsErrInvalidParam;
  if (!has_control(*state, kDsbCapsCtrlFrequency)) return kDsErrControlUnavail;
  *frequency = state->frequency ? state->frequency : state->description.format.nSamplesPerSec;
  return kResultOk;
}

// Builds the status from two flags: a looping Play gives 0x1 | 0x4 = 0x5. A sound played once
// still counts as playing until Stop, because nothing here measures its length.
HRESULT CORVANE_HOST_CALLBACK get_status(IDirectSoundBuffer* self, DWORD* status) {
  log_call("GetStatus");
  BufferState* state = state_of(self, "GetStatus");
  if (!state || !status) return kDsErrInvalidParam;
  *status = (state->playing ? kStatusPlaying : 0) | (state->looping ? kStatusLooping : 0);
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK initialize(IDirectSoundBuffer* self, IDirectSound*,
                                         const DSBUFFERDESC*) {
  log_call("Initialize buffer");
  return state_of(self, "Initialize") ? kAlreadyInitialized : kDsErrInvalidParam;
}

// Lends the caller direct pointers into the samples, as one part or as two when the span wraps.
// Only one lock can be held at a time, and a refused call leaves the output arguments untouched.
HRESULT CORVANE_HOST_CALLBACK lock(IDirectSoundBuffer* self, DWORD offset, DWORD bytes,
                                   void** part_1, DWORD* length_1, void** part_2, DWORD* length_2,
                                   DWORD flags) {
  log_call("Lock");
  BufferState* state = state_of(self, "Lock");
  if (!state || !part_1 || !length_1) return kDsErrInvalidParam;
  const DWORD size = static_cast<DWORD>(state->samples.size());
  // The offset still counts with this flag: offset 7 in a 10-byte buffer gives parts of 3 and 7
  // bytes.
  if (flags & kDsbLockEntireBuffer) bytes = size;
  // These limits keep the arithmetic below from underflowing: size - offset is at least 1, and a
  // span can never cover a byte twice. An empty buffer fails here as well.
  if (offset >= size || bytes == 0 || bytes > size) return kDsErrInvalidParam;
  // The locked span wraps round to the buffer's start when it runs past the end.
  const DWORD first = std::min(bytes, size - offset);
  // For size 10, offset 7 and 6 bytes, the first part is min(6, 3) = 3 and the second is 3,
  // starting at byte 0.
  const DWORD second = bytes - first;
  // A wrapping span needs somewhere to report its second part; a span that fits may pass null for
  // both.
  if (second != 0 && (!part_2 || !length_2)) return kDsErrInvalidParam;
  if (state->locked) {
    record().misuse.push_back("Lock on a buffer that is already locked");
    return kDsErrInvalidCall;
  }
  // The simulated loss comes after the argument checks and before the locked flag is set, so a
  // failed Lock needs no Unlock.
  if (record().failures.lock) return kBufferLost;
  *part_1 = state->samples.data() + offset;
  *length_1 = first;
  if (part_2) *part_2 = second ? state->samples.data() : nullptr;
  if (length_2) *length_2 = second;
  state->locked = true;
  return kResultOk;
}

// Marks the buffer as playing and logs a snapshot of it. Playing again without a Stop is accepted
// and adds another entry.
HRESULT CORVANE_HOST_CALLBACK play(IDirectSoundBuffer* self, DWORD reserved, DWORD priority,
                                   DWORD flags) {
  log_call("Play");
  Buffer* buffer = live_buffer(self, "Play");
  if (!buffer || reserved != 0) return kDsErrInvalidParam;
  BufferState& state = buffer->state;
  if (priority != 0) return kDsErrInvalidParam;  // only buffers made for voice management take one
  // The misuse is only noted: the sound is still logged and the call succeeds.
  if (state.locked) record().misuse.push_back("Play on a locked buffer");
  state.playing = true;
  // Set anew on each call, so a plain Play after a looping one ends the looping.
  state.looping = (flags & kDsbPlayLooping) != 0;
  // Samples and format are copied, so later writes to the buffer do not alter a logged sound.
  // Frequency is passed on as stored, so 0 here still means the format's own rate.
  PlayedSound sound{self,
                    record().frame,
                    flags,
                    state.volume,
                    state.pan,
                    state.frequency,
                    state.description.format,
                    state.samples};
  append(record().played, std::move(sound));
  // The listener gets the entry just appended, which relies on the log keeping at least one.
  if (record().play_listener) record().play_listener(record().played.back());
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK set_current_position(IDirectSoundBuffer* self, DWORD position) {
  log_call("SetCurrentPosition " + std::to_string(position));
  BufferState* state = state_of(self, "SetCurrentPosition");
  // The last valid position is size - 1: an 8-byte buffer takes 7 and refuses 8.
  if (!state || position >= state->samples.size()) return kDsErrInvalidParam;
  state->position = position;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK set_format(IDirectSoundBuffer* self, const WAVEFORMATEX*) {
  log_call("SetFormat");
  return state_of(self, "SetFormat") ? kDsErrInvalidCall : kDsErrInvalidParam;  // primary only
}

HRESULT CORVANE_HOST_CALLBACK set_volume(IDirectSoundBuffer* self, LONG volume) {
  log_call("SetVolume " + std::to_string(volume));
  BufferState* state = state_of(self, "SetVolume");
  if (!state) return kDsErrInvalidParam;
  // The capability is tested before the range, so a buffer without volume control reports that
  // even for a value out of range.
  if (!has_control(*state, kDsbCapsCtrlVolume)) return kDsErrControlUnavail;
  if (volume < kDsbVolumeMin || volume > kDsbVolumeMax) return kDsErrInvalidParam;
  state->volume = volume;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK set_pan(IDirectSoundBuffer* self, LONG pan) {
  log_call("SetPan " + std::to_string(pan));
  BufferState* state = state_of(self, "SetPan");
  if (!state) return kDsErrInvalidParam;
  if (!has_control(*state, kDsbCapsCtrlPan)) return kDsErrControlUnavail;
  if (pan < kDsbPanLeft || pan > kDsbPanRight) return kDsErrInvalidParam;
  state->pan = pan;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK set_frequency(IDirectSoundBuffer* self, DWORD frequency) {
  log_call("SetFrequency " + std::to_string(frequency));
  BufferState* state = state_of(self, "SetFrequency");
  if (!state) return kDsErrInvalidParam;
  if (!has_control(*state, kDsbCapsCtrlFrequency)) return kDsErrControlUnavail;
  // The original-rate value is let through before the range test, which it would fail.
  if (frequency != kDsbFrequencyOriginal &&
      (frequency < kDsbFrequencyMin || frequency > kDsbFrequencyMax)) {
    return kDsErrInvalidParam;
  }
  state->frequency = frequency;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK stop(IDirectSoundBuffer* self) {
  log_call("Stop");
  BufferState* state = state_of(self, "Stop");
  if (!state) return kDsErrInvalidParam;
  // Only the two flags change; the position stays where it was.
  state->playing = false;
  state->looping = false;
  return kResultOk;
}

// Ends the loan made by Lock. On a mismatch the buffer stays locked and the call is recorded as
// misuse.
HRESULT CORVANE_HOST_CALLBACK unlock(IDirectSoundBuffer* self, void* part_1, DWORD length_1,
                                     void* part_2, DWORD length_2) {
  log_call("Unlock");
  BufferState* state = state_of(self, "Unlock");
  if (!state) return kDsErrInvalidParam;
  uint8_t* const begin = state->samples.data();
  uint8_t* const end = begin + state->samples.size();
  const auto inside = [&](void* part, DWORD length) {
    auto* p = static_cast<uint8_t*>(part);
    // A part of length 0 passes whatever its pointer, which lets a caller give null and 0 for an
    // unused second part. Otherwise the part must lie within the samples; comparing the length
    // with end - p avoids forming a pointer past the end.
    return length == 0 || (p >= begin && p <= end && length <= static_cast<size_t>(end - p));
  };
  if (!state->locked || !inside(part_1, length_1) || !inside(part_2, length_2)) {
    record().misuse.push_back("Unlock that does not match a Lock");
    return kDsErrInvalidParam;
  }
  state->locked = false;
  return kResultOk;
}

// Changes nothing: Lock goes on reporting a lost buffer for as long as the host's failure switch
// is set.
HRESULT CORVANE_HOST_CALLBACK restore(IDirectSoundBuffer* self) {
  log_call("Restore");
  return state_of(self, "Restore") ? kResultOk : kDsErrInvalidParam;
}

// clang-format off
constexpr IDirectSoundBufferVtbl kBufferMethods = {
    query_interface, add_ref,    release,   get_caps,      get_current_position,
    get_format,      get_volume, get_pan,   get_frequency, get_status,
    initialize,      lock,       play,      set_current_position, set_format,
    set_volume,      set_pan,    set_frequency, stop,      unlock,
    restore,
};
// clang-format on

}  // namespace

IDirectSoundBuffer* new_buffer(Device* device, const ReceivedDescription& description) {
  auto buffer = std::make_unique<Buffer>();
  // The table is filled by position, so its entries must stay in the order the interface declares.
  // Getters such as get_volume and get_pan share a signature, and the compiler would not notice a
  // swap.
  buffer->lpVtbl = &kBufferMethods;
  buffer->device = device;
  buffer->state.description = description;
  // The samples get their size once, here, and are not resized later, which keeps the pointers
  // from Lock valid.
  buffer->state.samples.assign(description.buffer_bytes, 0);
  // Taken before the move below, which leaves the local pointer empty.
  IDirectSoundBuffer* pointer = buffer.get();
  record().buffers.emplace(pointer, std::move(buffer));
  return pointer;
}

}  // namespace dsound_standin
