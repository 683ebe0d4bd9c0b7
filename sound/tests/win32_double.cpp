/*
 * Imitates Windows resources, files and mappings with in-memory objects and POSIX descriptors, all
 * recorded in one shared State. A resource goes from FindResourceA through LoadResource to
 * LockResource as the same Resource pointer, ending in its image bytes. A file goes from
 * CreateFileA to CreateFileMappingA to MapViewOfFile, each step taking the handle made by the one
 * before. File and mapping handles and views are released separately and in any order, and the
 * file calls accept only the argument values they implement.
 */
#include "win32_double.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "bench/host/host_callback.h"

namespace win32_double {
namespace {

// Its address serves as both HRSRC and HGLOBAL, so it must not move while a caller holds it. State
// therefore stores it behind a unique_ptr, which keeps the address fixed when the vector grows.
struct Resource {
  HMODULE module;
  std::string name;
  std::vector<uint8_t> image;
};

// An open file or mapping: its descriptor and the file's size.
struct Handle {
  // Owned by this Handle alone; a mapping has its own duplicate, so closing one leaves the other
  // usable.
  int fd;
  off_t size;
  bool is_mapping;
};

struct State {
  std::vector<std::unique_ptr<Resource>> resources;
  std::set<Handle*> handles;
  std::map<const void*, size_t> views;  // start -> length
};

State& state() {
  static State the_state;
  return the_state;
}

// Any non-null value will do: the stand-in device only records it.
HWND const kActiveWindow = reinterpret_cast<HWND>(0x00010042);

// Win32 passes integer resource ids in the pointer itself, so values up to 0xFFFF, null included,
// must not be read as strings.
bool is_integer_name(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }

// Looks up the address without dereferencing it, so null, the invalid handle value and a handle
// already closed all give null.
Handle* live_handle(HANDLE object) {
  auto* handle = static_cast<Handle*>(object);
  return state().handles.count(handle) ? handle : nullptr;
}

}  // namespace

void add_raw_resource(HMODULE module, const std::string& name, std::vector<uint8_t> image) {
  state().resources.push_back(std::make_unique<Resource>(Resource{module, name, std::move(image)}));
}

void reset() { state().resources.clear(); }
int open_handles() { return static_cast<int>(state().handles.size()); }
int mapped_views() { return static_cast<int>(state().views.size()); }
HWND active_window() { return kActiveWindow; }

}  // namespace win32_double

using namespace win32_double;

extern "C" {

HRSRC CORVANE_HOST_CALLBACK FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  // The type is compared as a pointer value because it is an integer id, and the name is screened
  // before the loop reads it as a string. If a name was added twice, the first one wins.
  if (type != integer_resource_name(kResourceTypeRawData) || is_integer_name(name)) return nullptr;
  for (const auto& resource : state().resources) {
    if (resource->module == module && resource->name == name) return resource.get();
  }
  return nullptr;
}

HGLOBAL CORVANE_HOST_CALLBACK LoadResource(HMODULE, HRSRC resource) { return resource; }

void* CORVANE_HOST_CALLBACK LockResource(HGLOBAL loaded) {
  return loaded ? static_cast<Resource*>(loaded)->image.data() : nullptr;
}

DWORD CORVANE_HOST_CALLBACK SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(static_cast<Resource*>(resource)->image.size()) : 0;
}

HANDLE CORVANE_HOST_CALLBACK CreateFileA(LPCSTR name, DWORD access, DWORD share,
                                         SECURITY_ATTRIBUTES* security, DWORD disposition,
                                         DWORD flags, HANDLE template_file) {
  if (!name || access != kGenericRead || share != kFileShareRead || security ||
      disposition != kOpenExisting || flags != 0 || template_file) {
    return invalid_handle_value();
  }
  const int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return invalid_handle_value();
  struct stat info;
  // A directory can also be opened read-only, so the kind is checked here; the size recorded below
  // is what later calls report and map.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return invalid_handle_value();
  }
  Handle* handle = new Handle{fd, info.st_size, false};
  state().handles.insert(handle);
  return handle;
}

DWORD CORVANE_HOST_CALLBACK GetFileSize(HANDLE file, DWORD* size_high) {
  Handle* handle = live_handle(file);
  if (!handle || handle->is_mapping) return kInvalidFileSize;
  // The size is split into halves: 5 GiB is 0x140000000, giving 1 here and 0x40000000 as the
  // result.
  if (size_high) *size_high = static_cast<DWORD>(static_cast<uint64_t>(handle->size) >> 32);
  return static_cast<DWORD>(handle->size);
}

HANDLE CORVANE_HOST_CALLBACK CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* security,
                                                DWORD protect, DWORD size_high, DWORD size_low,
                                                LPCSTR name) {
  Handle* handle = live_handle(file);
  // Whole file, read-only, unnamed; Windows refuses to map an empty file.
  if (!handle || handle->is_mapping || security || protect != kPageReadOnly || size_high ||
      size_low || name || handle->size == 0) {
    return nullptr;
  }
  // The duplicate lets the caller close the file handle straight after this call, as
  // load_wave_file does.
  const int fd = dup(handle->fd);
  if (fd < 0) return nullptr;
  Handle* mapping = new Handle{fd, handle->size, true};
  state().handles.insert(mapping);
  return mapping;
}

void* CORVANE_HOST_CALLBACK MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high,
                                          DWORD offset_low, SIZE_T bytes) {
  Handle* handle = live_handle(mapping);
  if (!handle || !handle->is_mapping || access != kFileMapRead || offset_high || offset_low ||
      bytes) {
    return nullptr;
  }
  const size_t length = static_cast<size_t>(handle->size);
  // The view keeps its own reference to the file, so the mapping handle may be closed while it is
  // in use. The length is not zero, which mmap would refuse, because CreateFileMappingA turns
  // empty files away.
  void* view = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, handle->fd, 0);
  if (view == MAP_FAILED) return nullptr;
  state().views[view] = length;
  return view;
}

BOOL CORVANE_HOST_CALLBACK UnmapViewOfFile(const void* view) {
  auto it = state().views.find(view);
  if (it == state().views.end()) return 0;
  // Only the exact start address is found, and the recorded length is needed here, so the entry is
  // erased after the unmapping.
  munmap(const_cast<void*>(it->first), it->second);
  state().views.erase(it);
  return 1;
}

BOOL CORVANE_HOST_CALLBACK CloseHandle(HANDLE object) {
  Handle* handle = live_handle(object);
  if (!handle) return 0;
  close(handle->fd);
  // Removed from the set before it is freed, so a second CloseHandle on the same handle finds
  // nothing and returns 0.
  state().handles.erase(handle);
  delete handle;
  return 1;
}

HWND CORVANE_HOST_CALLBACK GetActiveWindow() { return kActiveWindow; }

}  // extern "C"
