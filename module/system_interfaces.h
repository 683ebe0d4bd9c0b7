// The Win32 and DirectSound surface the sound player calls, declared here with the exact
// 32-bit ABI of the platform: __stdcall functions with C names, COM objects as a pointer to a
// table of __stdcall methods in their published order, and the two records DirectSound reads.
// corvane.gau links these against kernel32, user32 and dsound; the Linux build against
// stand-ins with the same names and signatures.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "module/abi.h"

#if defined(_WIN32)
#define CORVANE_SYSTEM_IMPORT __declspec(dllimport)
#else
#define CORVANE_SYSTEM_IMPORT
#endif

// Win32 scalar types: all 32 bits wide on this target.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t BOOL;
typedef int32_t HRESULT;
typedef uint16_t WORD;
typedef size_t SIZE_T;
typedef void* HANDLE;
typedef void* HMODULE;
typedef void* HRSRC;
typedef void* HGLOBAL;
typedef void* HWND;
typedef const char* LPCSTR;
struct GUID;
struct SECURITY_ATTRIBUTES;

static_assert(sizeof(HANDLE) == 4 && sizeof(SIZE_T) == 4 && sizeof(LONG) == 4);

// An HRESULT reports failure through its sign bit.
constexpr bool hresult_failed(HRESULT result) { return result < 0; }
constexpr HRESULT kResultOk = 0;

// Resource type of raw data (RT_RCDATA), passed as an integer resource name.
constexpr uintptr_t kResourceTypeRawData = 10;
inline LPCSTR integer_resource_name(uintptr_t id) { return reinterpret_cast<LPCSTR>(id); }

// CreateFileA, CreateFileMappingA and MapViewOfFile arguments for a read-only view.
constexpr DWORD kGenericRead = 0x80000000;  // GENERIC_READ
constexpr DWORD kFileShareRead = 0x1;       // FILE_SHARE_READ
constexpr DWORD kOpenExisting = 3;          // OPEN_EXISTING
constexpr DWORD kPageReadOnly = 0x02;       // PAGE_READONLY
constexpr DWORD kFileMapRead = 0x4;         // FILE_MAP_READ
// What CreateFileA returns on failure, and GetFileSize.
inline HANDLE invalid_handle_value() { return reinterpret_cast<HANDLE>(~uintptr_t{0}); }
constexpr DWORD kInvalidFileSize = 0xFFFFFFFF;

#pragma pack(push, 1)
// The "fmt " chunk's record; a plain PCM chunk stops before cb_size.
struct WAVEFORMATEX {
  WORD wFormatTag;        // 0  1 = PCM
  WORD nChannels;         // 2
  DWORD nSamplesPerSec;   // 4
  DWORD nAvgBytesPerSec;  // 8
  WORD nBlockAlign;       // 12
  WORD wBitsPerSample;    // 14
  WORD cbSize;            // 16 bytes of extra format data after this record
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
static_assert(offsetof(WAVEFORMATEX, nBlockAlign) == 12 && offsetof(WAVEFORMATEX, cbSize) == 16);

#pragma pack(push, 4)
struct DSBUFFERDESC {
  DWORD dwSize;                     // 0  sizeof(DSBUFFERDESC)
  DWORD dwFlags;                    // 4  DSBCAPS_ bits
  DWORD dwBufferBytes;              // 8  length of the buffer in bytes
  DWORD dwReserved;                 // 12 zero
  const WAVEFORMATEX* lpwfxFormat;  // 16 the samples' format; DirectSound copies it
  uint8_t guid3DAlgorithm[16];      // 20 zero: no 3-D processing
};
#pragma pack(pop)
static_assert(sizeof(DSBUFFERDESC) == 36);
static_assert(offsetof(DSBUFFERDESC, dwBufferBytes) == 8);
static_assert(offsetof(DSBUFFERDESC, lpwfxFormat) == 16);
static_assert(offsetof(DSBUFFERDESC, guid3DAlgorithm) == 20);

// Buffer capability flags.
constexpr DWORD kDsbCapsStatic = 0x2;                   // DSBCAPS_STATIC
constexpr DWORD kDsbCapsCtrlFrequency = 0x20;           // DSBCAPS_CTRLFREQUENCY
constexpr DWORD kDsbCapsCtrlPan = 0x40;                 // DSBCAPS_CTRLPAN
constexpr DWORD kDsbCapsCtrlVolume = 0x80;              // DSBCAPS_CTRLVOLUME
constexpr DWORD kDsbCapsGetCurrentPosition2 = 0x10000;  // DSBCAPS_GETCURRENTPOSITION2
constexpr DWORD kDsbLockEntireBuffer = 0x2;             // DSBLOCK_ENTIREBUFFER
constexpr DWORD kDsbPlayLooping = 0x1;                  // DSBPLAY_LOOPING
constexpr DWORD kDsSclNormal = 1;                       // DSSCL_NORMAL cooperative level
constexpr LONG kDsbVolumeMin = -10000;                  // hundredths of a decibel
constexpr LONG kDsbVolumeMax = 0;
constexpr LONG kDsbPanLeft = -10000;
constexpr LONG kDsbPanRight = 10000;
constexpr DWORD kDsbFrequencyOriginal = 0;
constexpr DWORD kDsbFrequencyMin = 100;
constexpr DWORD kDsbFrequencyMax = 200000;
constexpr HRESULT kDsErrInvalidParam = static_cast<HRESULT>(0x80070057);    // DSERR_INVALIDPARAM
constexpr HRESULT kDsErrControlUnavail = static_cast<HRESULT>(0x8878001E);  // DSERR_CONTROLUNAVAIL
constexpr HRESULT kDsErrNoDriver = static_cast<HRESULT>(0x88780078);        // DSERR_NODRIVER
constexpr HRESULT kDsErrOutOfMemory = static_cast<HRESULT>(0x8007000E);     // DSERR_OUTOFMEMORY
constexpr HRESULT kDsErrInvalidCall = static_cast<HRESULT>(0x88780032);     // DSERR_INVALIDCALL

struct IDirectSound;
struct IDirectSoundBuffer;
struct DSCAPS;
struct DSBCAPS;

// IDirectSound's method table: IUnknown's three methods, then IDirectSound's, in order.
struct IDirectSoundVtbl {
  HRESULT(CORVANE_STDCALL* QueryInterface)(IDirectSound* self, const GUID* iid, void** object);
  ULONG(CORVANE_STDCALL* AddRef)(IDirectSound* self);
  ULONG(CORVANE_STDCALL* Release)(IDirectSound* self);
  HRESULT(CORVANE_STDCALL* CreateSoundBuffer)
  (IDirectSound* self, const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void* outer);
  HRESULT(CORVANE_STDCALL* GetCaps)(IDirectSound* self, DSCAPS* caps);
  HRESULT(CORVANE_STDCALL* DuplicateSoundBuffer)
  (IDirectSound* self, IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate);
  HRESULT(CORVANE_STDCALL* SetCooperativeLevel)(IDirectSound* self, HWND window, DWORD level);
  HRESULT(CORVANE_STDCALL* Compact)(IDirectSound* self);
  HRESULT(CORVANE_STDCALL* GetSpeakerConfig)(IDirectSound* self, DWORD* config);
  HRESULT(CORVANE_STDCALL* SetSpeakerConfig)(IDirectSound* self, DWORD config);
  HRESULT(CORVANE_STDCALL* Initialize)(IDirectSound* self, const GUID* device);
};
static_assert(offsetof(IDirectSoundVtbl, CreateSoundBuffer) == 3 * 4);
static_assert(offsetof(IDirectSoundVtbl, SetCooperativeLevel) == 6 * 4);
static_assert(sizeof(IDirectSoundVtbl) == 11 * 4);

struct IDirectSound {
  const IDirectSoundVtbl* lpVtbl;
};

// IDirectSoundBuffer's method table: IUnknown's three methods, then the buffer's, in order.
struct IDirectSoundBufferVtbl {
  HRESULT(CORVANE_STDCALL* QueryInterface)
  (IDirectSoundBuffer* self, const GUID* iid, void** object);
  ULONG(CORVANE_STDCALL* AddRef)(IDirectSoundBuffer* self);
  ULONG(CORVANE_STDCALL* Release)(IDirectSoundBuffer* self);
  HRESULT(CORVANE_STDCALL* GetCaps)(IDirectSoundBuffer* self, DSBCAPS* caps);
  HRESULT(CORVANE_STDCALL* GetCurrentPosition)(IDirectSoundBuffer* self, DWORD* play, DWORD* write);
  HRESULT(CORVANE_STDCALL* GetFormat)
  (IDirectSoundBuffer* self, WAVEFORMATEX* format, DWORD size, DWORD* written);
  HRESULT(CORVANE_STDCALL* GetVolume)(IDirectSoundBuffer* self, LONG* volume);
  HRESULT(CORVANE_STDCALL* GetPan)(IDirectSoundBuffer* self, LONG* pan);
  HRESULT(CORVANE_STDCALL* GetFrequency)(IDirectSoundBuffer* self, DWORD* frequency);
  HRESULT(CORVANE_STDCALL* GetStatus)(IDirectSoundBuffer* self, DWORD* status);
  HRESULT(CORVANE_STDCALL* Initialize)
  (IDirectSoundBuffer* self, IDirectSound* device, const DSBUFFERDESC* description);
  HRESULT(CORVANE_STDCALL* Lock)
  (IDirectSoundBuffer* self, DWORD offset, DWORD bytes, void** part_1, DWORD* length_1,
   void** part_2, DWORD* length_2, DWORD flags);
  HRESULT(CORVANE_STDCALL* Play)
  (IDirectSoundBuffer* self, DWORD reserved, DWORD priority, DWORD flags);
  HRESULT(CORVANE_STDCALL* SetCurrentPosition)(IDirectSoundBuffer* self, DWORD position);
  HRESULT(CORVANE_STDCALL* SetFormat)(IDirectSoundBuffer* self, const WAVEFORMATEX* format);
  HRESULT(CORVANE_STDCALL* SetVolume)(IDirectSoundBuffer* self, LONG volume);
  HRESULT(CORVANE_STDCALL* SetPan)(IDirectSoundBuffer* self, LONG pan);
  HRESULT(CORVANE_STDCALL* SetFrequency)(IDirectSoundBuffer* self, DWORD frequency);
  HRESULT(CORVANE_STDCALL* Stop)(IDirectSoundBuffer* self);
  HRESULT(CORVANE_STDCALL* Unlock)
  (IDirectSoundBuffer* self, void* part_1, DWORD length_1, void* part_2, DWORD length_2);
  HRESULT(CORVANE_STDCALL* Restore)(IDirectSoundBuffer* self);
};
static_assert(offsetof(IDirectSoundBufferVtbl, Lock) == 11 * 4);
static_assert(offsetof(IDirectSoundBufferVtbl, Play) == 12 * 4);
static_assert(offsetof(IDirectSoundBufferVtbl, SetVolume) == 15 * 4);
static_assert(offsetof(IDirectSoundBufferVtbl, Stop) == 18 * 4);
static_assert(offsetof(IDirectSoundBufferVtbl, Unlock) == 19 * 4);
static_assert(sizeof(IDirectSoundBufferVtbl) == 21 * 4);

struct IDirectSoundBuffer {
  const IDirectSoundBufferVtbl* lpVtbl;
};

extern "C" {
// kernel32: resources of a loaded module.
CORVANE_SYSTEM_IMPORT HRSRC CORVANE_STDCALL FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
CORVANE_SYSTEM_IMPORT HGLOBAL CORVANE_STDCALL LoadResource(HMODULE module, HRSRC resource);
CORVANE_SYSTEM_IMPORT void* CORVANE_STDCALL LockResource(HGLOBAL loaded);
CORVANE_SYSTEM_IMPORT DWORD CORVANE_STDCALL SizeofResource(HMODULE module, HRSRC resource);

// kernel32: read-only file mapping.
CORVANE_SYSTEM_IMPORT HANDLE CORVANE_STDCALL CreateFileA(LPCSTR name, DWORD access, DWORD share,
                                                         SECURITY_ATTRIBUTES* security,
                                                         DWORD disposition, DWORD flags,
                                                         HANDLE template_file);
CORVANE_SYSTEM_IMPORT DWORD CORVANE_STDCALL GetFileSize(HANDLE file, DWORD* size_high);
CORVANE_SYSTEM_IMPORT HANDLE CORVANE_STDCALL CreateFileMappingA(HANDLE file,
                                                                SECURITY_ATTRIBUTES* security,
                                                                DWORD protect, DWORD size_high,
                                                                DWORD size_low, LPCSTR name);
CORVANE_SYSTEM_IMPORT void* CORVANE_STDCALL MapViewOfFile(HANDLE mapping, DWORD access,
                                                          DWORD offset_high, DWORD offset_low,
                                                          SIZE_T bytes);
CORVANE_SYSTEM_IMPORT BOOL CORVANE_STDCALL UnmapViewOfFile(const void* view);
CORVANE_SYSTEM_IMPORT BOOL CORVANE_STDCALL CloseHandle(HANDLE object);

// user32: the window DirectSound cooperates with.
CORVANE_SYSTEM_IMPORT HWND CORVANE_STDCALL GetActiveWindow();

// dsound: the default sound device.
CORVANE_SYSTEM_IMPORT HRESULT CORVANE_STDCALL DirectSoundCreate(const GUID* device,
                                                                IDirectSound** sound, void* outer);
}
