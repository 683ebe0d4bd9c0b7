// kernel32's read-only file mapping over POSIX: CreateFileA opens an existing regular file
// for reading, CreateFileMappingA takes a read-only mapping of it, MapViewOfFile maps a view
// with mmap. A mapping holds a descriptor of its own and a view holds the pages, so closing
// the file and mapping handles early, as Win32 callers do, leaves a view valid until it is
// unmapped. Anything beyond reading (writing, creating, named or page-file mappings) fails.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "handles.h"
#include "win32.h"

namespace {

// Views start at multiples of this, as on Windows.
constexpr uint64_t kAllocationGranularity = 0x10000;

uint64_t join(DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; }

}  // namespace

extern "C" {

HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD /*dwShareMode*/,
                          LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/,
                          DWORD dwCreationDisposition, DWORD /*dwFlagsAndAttributes*/,
                          HANDLE hTemplateFile) {
  if (lpFileName == nullptr || dwDesiredAccess != GENERIC_READ ||
      dwCreationDisposition != OPEN_EXISTING || hTemplateFile != nullptr) {
    return INVALID_HANDLE_VALUE;
  }
  const int descriptor = open(lpFileName, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return INVALID_HANDLE_VALUE;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return INVALID_HANDLE_VALUE;
  }
  return platform::open_handle(platform::HandleKind::kFile, descriptor,
                               static_cast<uint64_t>(status.st_size));
}

HANDLE WINAPI CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES /*lpFileMappingAttributes*/,
                                 DWORD flProtect, DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow,
                                 LPCSTR lpName) {
  const auto* file = platform::find_handle(hFile, platform::HandleKind::kFile);
  if (file == nullptr || flProtect != PAGE_READONLY || lpName != nullptr) return nullptr;
  const uint64_t requested = join(dwMaximumSizeHigh, dwMaximumSizeLow);
  const uint64_t size = requested == 0 ? file->size : requested;
  // A read-only mapping cannot grow the file, and an empty one is refused as on Windows.
  if (size == 0 || size > file->size) return nullptr;
  const int descriptor = fcntl(file->descriptor, F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) return nullptr;
  HANDLE mapping = platform::open_handle(platform::HandleKind::kMapping, descriptor, size);
  return mapping == INVALID_HANDLE_VALUE ? nullptr : mapping;
}

LPVOID WINAPI MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess,
                            DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                            SIZE_T dwNumberOfBytesToMap) {
  const auto* mapping = platform::find_handle(hFileMappingObject, platform::HandleKind::kMapping);
  if (mapping == nullptr || dwDesiredAccess != FILE_MAP_READ) return nullptr;
  const uint64_t offset = join(dwFileOffsetHigh, dwFileOffsetLow);
  if (offset % kAllocationGranularity != 0 || offset >= mapping->size) return nullptr;
  const uint64_t length = dwNumberOfBytesToMap == 0 ? mapping->size - offset : dwNumberOfBytesToMap;
  if (length > mapping->size - offset || length > SIZE_MAX ||
      offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
    return nullptr;
  }
  void* view = mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_PRIVATE,
                    mapping->descriptor, static_cast<off_t>(offset));
  if (view == MAP_FAILED) return nullptr;
  if (!platform::remember_view(view, length)) {
    munmap(view, static_cast<size_t>(length));
    return nullptr;
  }
  return view;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID lpBaseAddress) {
  const uint64_t length = platform::forget_view(lpBaseAddress);
  if (length == 0) return FALSE;
  munmap(const_cast<void*>(lpBaseAddress), static_cast<size_t>(length));
  return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE hObject) { return platform::close_handle(hObject) ? TRUE : FALSE; }
}
