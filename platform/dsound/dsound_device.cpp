// The stand-in sound device: DirectSoundCreate and IDirectSound's methods. Each method checks
// its arguments as DirectSound does, so a call the real device would refuse fails here too.
#include <cstring>

#include "module/host_callback.h"
#include "dsound_objects.h"

namespace dsound_standin {
namespace {

// Creates the sound device and implements its methods, keeping each device in the process-wide
// record instead of opening hardware. DirectSoundCreate comes first and hands out a device whose
// method table leads to the functions here. Each of those logs its call and looks the device up
// before doing anything else. CreateSoundBuffer checks and copies the caller's description, then
// has new_buffer build the buffer. Buffers should be released before their device, and Release
// records it when one is still live.
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);  // E_NOINTERFACE
constexpr HRESULT kUnsupported = static_cast<HRESULT>(0x80004001);  // DSERR_UNSUPPORTED
constexpr DWORD kMinimumBufferBytes = 4;                            // DSBSIZE_MIN
constexpr DWORD kMaximumBufferBytes = 0x0FFFFFFF;                   // DSBSIZE_MAX
constexpr DWORD kSpeakerStereo = 4;                                 // DSSPEAKER_STEREO

HRESULT CORVANE_HOST_CALLBACK query_interface(IDirectSound* self, const GUID*, void** object) {
  log_call("QueryInterface device");
  if (object) *object = nullptr;
  return live_device(self, "QueryInterface") ? kNoInterface : kDsErrInvalidParam;
}

ULONG CORVANE_HOST_CALLBACK add_ref(IDirectSound* self) {
  log_call("AddRef device");
  Device* device = live_device(self, "AddRef");
  return device ? ++device->references : 0;
}

// The last reference moves the device from the live map to the released list, after cutting its
// remaining buffers loose.
ULONG CORVANE_HOST_CALLBACK release(IDirectSound* self) {
  log_call("Release device");
  Device* device = live_device(self, "Release");
  if (!device) return 0;
  if (--device->references != 0) return device->references;
  for (const auto& [pointer, buffer] : record().buffers) {
    // Buffers of other devices are left alone. One misuse entry is recorded for each buffer still
    // attached.
    if (buffer->device == device) {
      record().misuse.push_back("device released while one of its buffers is live");
      // The buffer stays live but now has no device, which is how live_buffer recognises later
      // calls on it.
      buffer->device = nullptr;
    }
  }
  auto it = record().devices.find(self);
  record().released_devices.push_back(std::move(it->second));
  record().devices.erase(it);
  return 0;
}

// Takes a copy that outlives the caller's structure. The format pointer must not be null, since it
// is read here without a check; create_sound_buffer tests it first.
ReceivedDescription copy_description(const DSBUFFERDESC& d) {
  ReceivedDescription received{};
  received.size = d.dwSize;
  received.flags = d.dwFlags;
  received.buffer_bytes = d.dwBufferBytes;
  received.reserved = d.dwReserved;
  // Kept only as the address that was passed; the format itself is copied next, because the caller
  // may free or change it after the call.
  received.format_address = d.lpwfxFormat;
  std::memcpy(&received.format, d.lpwfxFormat, sizeof(WAVEFORMATEX));
  received.guid_is_zero = true;
  // The comparison binds before the &=, so a single nonzero byte turns the result false for good.
  for (uint8_t byte : d.guid3DAlgorithm) received.guid_is_zero &= byte == 0;
  return received;
}

// Checks run from the pointers to the structure size to its contents, and the out pointer is null
// on each failure after the first check. Aggregation is not supported, so outer must be null.
HRESULT CORVANE_HOST_CALLBACK create_sound_buffer(IDirectSound* self,
                                                  const DSBUFFERDESC* description,
                                                  IDirectSoundBuffer** buffer, void* outer) {
  log_call("CreateSoundBuffer");
  Device* device = live_device(self, "CreateSoundBuffer");
  if (!device || !description || !buffer || outer) return kDsErrInvalidParam;
  *buffer = nullptr;
  // Tested before other fields are read, because a shorter record may not hold everything
  // copy_description reads.
  if (description->dwSize != sizeof(DSBUFFERDESC)) return kDsErrInvalidParam;
  // A secondary buffer needs a format and a length DirectSound can hold.
  if (!description->lpwfxFormat || description->dwBufferBytes < kMinimumBufferBytes ||
      description->dwBufferBytes > kMaximumBufferBytes) {
    return kDsErrInvalidParam;
  }
  const ReceivedDescription received = copy_description(*description);
  // Recorded ahead of the failure switch, so a creation made to fail still shows what was asked
  // for. Descriptions refused above are not recorded.
  record().descriptions.push_back(received);
  if (record().failures.buffer_creation) return kDsErrOutOfMemory;
  *buffer = new_buffer(device, received);
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK get_caps(IDirectSound* self, DSCAPS*) {
  log_call("GetCaps device");
  return live_device(self, "GetCaps") ? kUnsupported : kDsErrInvalidParam;
}

// Duplication is refused even for a live device, with the out pointer cleared first so the caller
// is not left with a stale one.
HRESULT CORVANE_HOST_CALLBACK duplicate_sound_buffer(IDirectSound* self, IDirectSoundBuffer*,
                                                     IDirectSoundBuffer** duplicate) {
  log_call("DuplicateSoundBuffer");
  if (duplicate) *duplicate = nullptr;
  return live_device(self, "DuplicateSoundBuffer") ? kUnsupported : kDsErrInvalidParam;
}

HRESULT CORVANE_HOST_CALLBACK set_cooperative_level(IDirectSound* self, HWND window, DWORD level) {
  log_call("SetCooperativeLevel");
  Device* device = live_device(self, "SetCooperativeLevel");
  if (!device) return kDsErrInvalidParam;
  // Window and level are recorded as given, without being checked; a call on a device that is not
  // live adds nothing.
  record().cooperative_levels.push_back({window, level});
  device->cooperative_level_set = true;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK compact(IDirectSound* self) {
  log_call("Compact");
  return live_device(self, "Compact") ? kResultOk : kDsErrInvalidParam;
}

HRESULT CORVANE_HOST_CALLBACK get_speaker_config(IDirectSound* self, DWORD* config) {
  log_call("GetSpeakerConfig");
  if (!live_device(self, "GetSpeakerConfig") || !config) return kDsErrInvalidParam;
  *config = kSpeakerStereo;
  return kResultOk;
}

HRESULT CORVANE_HOST_CALLBACK set_speaker_config(IDirectSound* self, DWORD) {
  log_call("SetSpeakerConfig");
  return live_device(self, "SetSpeakerConfig") ? kResultOk : kDsErrInvalidParam;
}

HRESULT CORVANE_HOST_CALLBACK initialize(IDirectSound* self, const GUID*) {
  log_call("Initialize device");
  return live_device(self, "Initialize") ? kResultOk : kDsErrInvalidParam;
}

// clang-format off
constexpr IDirectSoundVtbl kDeviceMethods = {
    query_interface, add_ref,  release,            create_sound_buffer,
    get_caps,        duplicate_sound_buffer,       set_cooperative_level,
    compact,         get_speaker_config, set_speaker_config, initialize,
};
// clang-format on

}  // namespace
}  // namespace dsound_standin

// Makes a device with one reference and gives the record ownership, so the caller holds a plain
// pointer. C linkage keeps the exported name unmangled for modules that look it up by name.
extern "C" HRESULT CORVANE_HOST_CALLBACK DirectSoundCreate(const GUID* device_id,
                                                           IDirectSound** sound, void* outer) {
  using namespace dsound_standin;
  log_call("DirectSoundCreate");
  if (!sound || outer || device_id) return kDsErrInvalidParam;  // only the default device
  *sound = nullptr;
  // The switch is read after the out pointer is cleared, so a simulated missing driver also leaves
  // the caller with null.
  if (record().failures.device_creation) return kDsErrNoDriver;
  auto device = std::make_unique<Device>();
  device->lpVtbl = &kDeviceMethods;
  *sound = device.get();
  // The map key is the object's own address, which is what live_device searches for. std::move is
  // only a cast, so get() still yields the address here, but the local pointer is empty after this
  // call.
  record().devices.emplace(device.get(), std::move(device));
  return kResultOk;
}
