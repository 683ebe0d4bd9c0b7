/*
 * Obtains the bytes of a wave image from the system and hands them to parse_wave, whose pointers
 * lead into those bytes without copying. Each step runs only if the previous one succeeded. A
 * resource needs no release, while a file's view has to outlive every use of format and data.
 */
#include "wave_loaders.h"

int load_wave_resource(HMODULE module, LPCSTR name, const WAVEFORMATEX** format,
                       uint32_t* format_length, const void** data, uint32_t* size) {
  HRSRC resource = FindResourceA(module, name, integer_resource_name(kResourceTypeRawData));
  if (!resource) return 0;
  HGLOBAL loaded = LoadResource(module, resource);
  if (!loaded) return 0;
  const void* image = LockResource(loaded);
  if (!image) return 0;
  return parse_wave(image, SizeofResource(module, resource), format, format_length, data, size);
}

int load_wave_file(LPCSTR name, const WAVEFORMATEX** format, uint32_t* format_length,
                   const void** data, uint32_t* size, const void** view) {
  *view = nullptr;
  HANDLE file = CreateFileA(name, kGenericRead, kFileShareRead, nullptr, kOpenExisting, 0, nullptr);
  // Failure here is a special handle value, not null as with the mapping call below.
  if (file == invalid_handle_value()) return 0;
  const DWORD file_size = GetFileSize(file, nullptr);
  if (file_size == kInvalidFileSize) {
    CloseHandle(file);
    return 0;
  }
  HANDLE mapping = CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 0, nullptr);
  CloseHandle(file);  // the mapping, if any, keeps the file open
  if (!mapping) return 0;
  const void* mapped = MapViewOfFile(mapping, kFileMapRead, 0, 0, 0);
  CloseHandle(mapping);  // the view, if any, keeps the mapping
  if (!mapped) return 0;
  if (!parse_wave(mapped, file_size, format, format_length, data, size)) {
    UnmapViewOfFile(mapped);
    return 0;
  }
  *view = mapped;
  // The view is handed over only on success, so a null view means there is nothing to unmap.
  return 1;
}
