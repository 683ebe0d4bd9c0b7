#include "mapped_image.h"

namespace pe {
namespace {
// A module handle points at mapped headers: the DOS header and the NT headers after it lie
// within the first bytes of the image, which is how the image's own size is found.
constexpr uint32_t kMaxHeaderProbe = 0x1000;
}  // namespace

std::optional<ByteView> mapped_image(const void* base) {
  if (base == nullptr) return std::nullopt;
  const ByteView probe(static_cast<const uint8_t*>(base), sizeof(DosHeader));
  auto dos = probe.read<DosHeader>(0);
  if (!dos || dos->magic != kDosMagic ||
      !range_fits(dos->nt_offset, sizeof(NtHeaders32), kMaxHeaderProbe)) {
    return std::nullopt;
  }
  const ByteView headers(static_cast<const uint8_t*>(base), kMaxHeaderProbe);
  auto nt = headers.read<NtHeaders32>(dos->nt_offset);
  if (!nt || nt->signature != kNtSignature || nt->optional.magic != kOptionalMagicPe32 ||
      nt->optional.image_size < kMaxHeaderProbe) {
    return std::nullopt;
  }
  return ByteView(static_cast<const uint8_t*>(base), nt->optional.image_size);
}

std::optional<ResourceTree> mapped_resources(ByteView image) {
  auto dos = image.read<DosHeader>(0);
  if (!dos) return std::nullopt;
  auto nt = image.read<NtHeaders32>(dos->nt_offset);
  if (!nt || nt->optional.data_directory_count <= kDirectoryResource) return std::nullopt;
  const DataDirectory resources = nt->optional.data_directories[kDirectoryResource];
  if (resources.rva == 0 || resources.size == 0) return std::nullopt;
  auto bytes = image.slice(resources.rva, resources.size);
  if (!bytes) return std::nullopt;
  return ResourceTree(*bytes);
}

}  // namespace pe
