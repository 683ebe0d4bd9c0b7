/*
 * Answers picture requests from a map keyed by resource id and calls the loader only on a miss. A
 * load that fails stores nothing, so the next request for that id tries again. Entries are not
 * removed or replaced, so a returned reference stays good for the life of the source.
 */
#include "picture_source.h"

#include <cstdio>
#include <stdexcept>

#include "dib_decoder.h"
#include "picture.h"

namespace picture {

CachedPictureSource::CachedPictureSource(PictureLoader loader, std::string description)
    : loader_(std::move(loader)), description_(std::move(description)) {}

CachedPictureSource::~CachedPictureSource() = default;

const Picture& CachedPictureSource::picture(uint32_t resource_id) {
  auto found = loaded_.find(resource_id);
  if (found != loaded_.end()) return *found->second;
  std::unique_ptr<Picture> picture;
  try {
    picture = loader_(resource_id);
  } catch (const std::runtime_error& error) {
    // Only std::runtime_error gains the source and the id; other exceptions pass through
    // unchanged.
    throw std::runtime_error(description_ + ": " + picture_id_text(resource_id) + ": " +
                             error.what());
  }
  if (!picture) {
    throw std::runtime_error(description_ + ": no bitmap " + picture_id_text(resource_id));
  }
  return *(loaded_[resource_id] = std::move(picture));
}

PictureLoader packed_dib_loader(DibLookup lookup) {
  return [lookup = std::move(lookup)](uint32_t id) -> std::unique_ptr<Picture> {
    const std::optional<std::vector<uint8_t>> dib = lookup(id);
    return dib ? decode_dib(*dib) : nullptr;
  };
}

std::string picture_id_text(uint32_t resource_id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", resource_id);
  return text;
}

}  // namespace picture
