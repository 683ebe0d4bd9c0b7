// kernel32's resource calls (FindResourceA, LoadResource, LockResource, SizeofResource) over
// a PE image mapped in this process. The module handle is the image's base address; an HRSRC
// is the address of the resource's data entry inside the image, an HGLOBAL the address of its
// bytes, as on Windows. Nothing is allocated, so nothing needs freeing.
#include "mapped_image.h"
#include "win32_stand_ins.h"

namespace platform {
namespace {

// The resource's bytes inside the image, or nullopt when its data entry is not inside the
// image's resource directory or points outside the image.
std::optional<pe::ByteView> resource_bytes(HMODULE module, HRSRC resource) {
  auto image = pe::mapped_image(module);
  if (!image || resource == nullptr) return std::nullopt;
  auto tree = pe::mapped_resources(*image);
  if (!tree) return std::nullopt;
  const auto* entry_address = static_cast<const uint8_t*>(resource);
  const auto* directory = tree->bytes().data();
  if (entry_address < directory) return std::nullopt;
  auto entry = tree->data_entry(static_cast<uint32_t>(entry_address - directory));
  if (!entry) return std::nullopt;
  return image->slice(entry->data_rva, entry->size);
}

}  // namespace

HRSRC CORVANE_HOST_CALLBACK find_resource(HMODULE module, LPCSTR name, LPCSTR type) {
  auto image = pe::mapped_image(module);
  auto name_key = pe::resource_key(name);
  auto type_key = pe::resource_key(type);
  if (!image || !name_key || !type_key) return nullptr;
  auto tree = pe::mapped_resources(*image);
  if (!tree) return nullptr;
  auto entry_offset = tree->find(*type_key, *name_key);
  if (!entry_offset) return nullptr;
  HRSRC resource = const_cast<uint8_t*>(tree->bytes().data() + *entry_offset);
  // A resource whose bytes lie outside the image is not there at all.
  if (!resource_bytes(module, resource)) return nullptr;
  return resource;
}

HGLOBAL CORVANE_HOST_CALLBACK load_resource(HMODULE module, HRSRC resource) {
  auto bytes = resource_bytes(module, resource);
  if (!bytes) return nullptr;
  return const_cast<uint8_t*>(bytes->data());
}

void* CORVANE_HOST_CALLBACK lock_resource(HGLOBAL loaded) { return loaded; }

DWORD CORVANE_HOST_CALLBACK size_of_resource(HMODULE module, HRSRC resource) {
  auto bytes = resource_bytes(module, resource);
  return bytes ? static_cast<DWORD>(bytes->size()) : 0;
}

}  // namespace platform
