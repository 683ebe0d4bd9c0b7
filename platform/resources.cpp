// kernel32's resource calls over a PE image mapped in this process. An HRSRC is the address
// of the resource's data entry inside the image, an HGLOBAL the address of its bytes, as on
// Windows; nothing is allocated, so nothing needs freeing.
#include "mapped_image.h"
#include "win32.h"

namespace {

// The resource's bytes inside the image, or nullopt when its data entry is not inside the
// image's resource directory or points outside the image.
std::optional<pe::ByteView> resource_bytes(HMODULE module, HRSRC resource) {
  auto image = pe::mapped_image(module);
  if (!image || resource == nullptr) return std::nullopt;
  auto tree = pe::mapped_resources(*image);
  if (!tree) return std::nullopt;
  const auto* entry_address = reinterpret_cast<const uint8_t*>(resource);
  const auto* directory = tree->bytes().data();
  if (entry_address < directory) return std::nullopt;
  auto entry = tree->data_entry(static_cast<uint32_t>(entry_address - directory));
  if (!entry) return std::nullopt;
  return image->slice(entry->data_rva, entry->size);
}

}  // namespace

extern "C" {

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  auto image = pe::mapped_image(hModule);
  auto name = pe::resource_key(lpName);
  auto type = pe::resource_key(lpType);
  if (!image || !name || !type) return nullptr;
  auto tree = pe::mapped_resources(*image);
  if (!tree) return nullptr;
  auto entry_offset = tree->find(*type, *name);
  if (!entry_offset) return nullptr;
  auto* resource =
      reinterpret_cast<HRSRC>(const_cast<uint8_t*>(tree->bytes().data() + *entry_offset));
  // A resource whose bytes lie outside the image is not there at all.
  if (!resource_bytes(hModule, resource)) return nullptr;
  return resource;
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
  auto bytes = resource_bytes(hModule, hResInfo);
  if (!bytes) return nullptr;
  return const_cast<uint8_t*>(bytes->data());
}

LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  auto bytes = resource_bytes(hModule, hResInfo);
  return bytes ? static_cast<DWORD>(bytes->size()) : 0;
}
}
