/*
 * Builds a loader that finds a bitmap resource by id, locks its bytes and decodes them as a packed
 * DIB. A resource that is not found or cannot be locked gives null; malformed data throws from
 * decode_dib.
 */
#include "module_resources.h"

#include "dib_decoder.h"
#include "platform/win32_stand_ins.h"

namespace picture {

namespace {
// Resource type of bitmaps (RT_BITMAP), passed as an integer resource name.
constexpr uintptr_t kResourceTypeBitmap = 2;
}  // namespace

PictureLoader module_resource_loader(void* instance_handle) {
  const HMODULE module = static_cast<HMODULE>(instance_handle);
  // Only the handle is captured, so the module must stay loaded while the loader is in use.
  return [module](uint32_t id) -> std::unique_ptr<Picture> {
    const HRSRC found = platform::find_resource(module, integer_resource_name(id),
                                                integer_resource_name(kResourceTypeBitmap));
    if (!found) return nullptr;
    const void* bytes = platform::lock_resource(platform::load_resource(module, found));
    const DWORD size = platform::size_of_resource(module, found);
    if (!bytes) return nullptr;
    return decode_dib({static_cast<const uint8_t*>(bytes), size});
  };
}

}  // namespace picture
