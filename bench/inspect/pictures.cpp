/*
 * Finds a bitmap resource by number and reads its size and depth from the header at its start,
 * leaving the pixels alone. The header's own size field tells which of two layouts follows, and
 * the values are accepted only if they could describe a real picture.
 */
#include "pictures.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/win32_stand_ins.h"

namespace inspect {

namespace {

constexpr uintptr_t kResourceTypeBitmap = 2;  // RT_BITMAP
constexpr uint32_t kCoreHeaderSize = 12;      // BITMAPCOREHEADER: 16-bit width and height
constexpr uint32_t kInfoHeaderSize = 40;      // BITMAPINFOHEADER and its later extensions

#pragma pack(push, 1)
// Packed to exactly 12 bytes, so its sizeof can serve as the length check.
struct CoreHeader {
  uint32_t size;
  uint16_t width;
  uint16_t height;
  uint16_t planes;
  uint16_t bits;
};
// Only the first 16 bytes of the longer header, enough for size and depth.
struct InfoHeader {
  uint32_t size;
  int32_t width;
  int32_t height;  // negative for top-down rows
  uint16_t planes;
  uint16_t bits;
};
#pragma pack(pop)

bool plausible_depth(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

std::string Picture::size_text() const {
  return std::to_string(width) + "x" + std::to_string(height);
}

Picture find_picture(void* module, uint32_t id) {
  Picture picture;
  HRSRC resource = platform::find_resource(module, integer_resource_name(id),
                                           integer_resource_name(kResourceTypeBitmap));
  if (resource == nullptr) return picture;
  // Set as soon as the resource exists, so each early return below means unreadable, not missing.
  picture.status = Picture::Status::kUnreadable;
  const DWORD size = platform::size_of_resource(module, resource);
  const auto* bytes = static_cast<const uint8_t*>(
      platform::lock_resource(platform::load_resource(module, resource)));
  if (bytes == nullptr || size < sizeof(uint32_t)) return picture;
  uint32_t header_size;
  // Copied out because resource bytes need not be aligned for a direct read.
  std::memcpy(&header_size, bytes, sizeof header_size);
  if (header_size == kCoreHeaderSize && size >= sizeof(CoreHeader)) {
    CoreHeader core;
    std::memcpy(&core, bytes, sizeof core);
    picture.width = core.width;
    picture.height = core.height;
    picture.bits = core.bits;
  } else if (header_size >= kInfoHeaderSize && size >= header_size) {
    InfoHeader info;
    std::memcpy(&info, bytes, sizeof info);
    picture.width = info.width;
    // A height of -117 becomes 117. INT32_MIN has no positive counterpart, so it turns into 0,
    // which the test below rejects.
    picture.height = info.height == INT32_MIN ? 0 : std::abs(info.height);
    picture.bits = info.bits;
  } else {
    return picture;
  }
  if (picture.width > 0 && picture.height > 0 && plausible_depth(picture.bits)) {
    picture.status = Picture::Status::kFound;
  }
  return picture;
}

}  // namespace inspect
