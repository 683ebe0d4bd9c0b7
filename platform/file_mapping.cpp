// kernel32's read-only file mapping over POSIX: CreateFileA opens an existing regular file for
// reading, GetFileSize reports its size, CreateFileMappingA takes a read-only mapping of it,
// MapViewOfFile maps a view with mmap. A mapping holds a descriptor of its own and a view
// holds the pages, so closing the file and mapping handles early, as Win32 callers do, leaves
// a view valid until it is unmapped. Anything beyond reading (writing, creating, named or
// page-file mappings) fails.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "handles.h"
#include "win32_stand_ins.h"

namespace platform {
namespace {

// Views start at multiples of this, as on Windows.
constexpr uint64_t kAllocationGranularity = 0x10000;

uint64_t join(DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; }

}  // namespace

HANDLE CORVANE_HOST_CALLBACK create_file(LPCSTR name, DWORD access, DWORD /*share*/,
                                         SECURITY_ATTRIBUTES* /*security*/, DWORD disposition,
                                         DWORD /*flags*/, HANDLE template_file) {
  if (name == nullptr || access != kGenericRead || disposition != kOpenExisting ||
      template_file != nullptr) {
    return invalid_handle_value();
  }
  const int descriptor = open(name, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return invalid_handle_value();
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return invalid_handle_value();
  }
  return open_handle(HandleKind::kFile, descriptor, static_cast<uint64_t>(status.st_size));
}

DWORD CORVANE_HOST_CALLBACK get_file_size(HANDLE file, DWORD* size_high) {
  const auto* object = find_handle(file, HandleKind::kFile);
  if (object == nullptr) return kInvalidFileSize;
  if (size_high != nullptr) *size_high = static_cast<DWORD>(object->size >> 32);
  return static_cast<DWORD>(object->size);
}

HANDLE CORVANE_HOST_CALLBACK create_file_mapping(HANDLE file, SECURITY_ATTRIBUTES* /*security*/,
                                                 DWORD protect, DWORD size_high, DWORD size_low,
                                                 LPCSTR name) {
  const auto* object = find_handle(file, HandleKind::kFile);
  if (object == nullptr || protect != kPageReadOnly || name != nullptr) return nullptr;
  const uint64_t requested = join(size_high, size_low);
  const uint64_t size = requested == 0 ? object->size : requested;
  // A read-only mapping cannot grow the file, and an empty one is refused as on Windows.
  if (size == 0 || size > object->size) return nullptr;
  const int descriptor = fcntl(object->descriptor, F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) return nullptr;
  HANDLE mapping = open_handle(HandleKind::kMapping, descriptor, size);
  return mapping == invalid_handle_value() ? nullptr : mapping;
}

void* CORVANE_HOST_CALLBACK map_view_of_file(HANDLE mapping, DWORD access, DWORD offset_high,
                                             DWORD offset_low, SIZE_T bytes) {
  const auto* object = find_handle(mapping, HandleKind::kMapping);
  if (object == nullptr || access != kFileMapRead) return nullptr;
  const uint64_t offset = join(offset_high, offset_low);
  if (offset % kAllocationGranularity != 0 || offset >= object->size) return nullptr;
  const uint64_t length = bytes == 0 ? object->size - offset : bytes;
  if (length > object->size - offset || length > SIZE_MAX ||
      offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
    return nullptr;
  }
  void* view = mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_PRIVATE,
                    object->descriptor, static_cast<off_t>(offset));
  if (view == MAP_FAILED) return nullptr;
  if (!remember_view(view, length)) {
    munmap(view, static_cast<size_t>(length));
    return nullptr;
  }
  return view;
}

BOOL CORVANE_HOST_CALLBACK unmap_view_of_file(const void* view) {
  const uint64_t length = forget_view(view);
  if (length == 0) return 0;
  munmap(const_cast<void*>(view), static_cast<size_t>(length));
  return 1;
}

BOOL CORVANE_HOST_CALLBACK close_handle(HANDLE object) { return release_handle(object) ? 1 : 0; }

}  // namespace platform
