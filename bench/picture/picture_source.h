// Where the renderer gets its pictures: bitmap resource id -> decoded picture.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace picture {

class Picture;  // picture.h; its cairo surfaces stay out of every file that only passes pictures on

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // The picture of a bitmap resource, decoded once and kept. Throws std::runtime_error naming
  // the id and the source when there is no such picture or it cannot be decoded.
  virtual const Picture& picture(uint32_t resource_id) = 0;
};

// Decodes one picture; null when the source has no picture of that id. May throw
// std::runtime_error for a picture that exists but cannot be decoded.
using PictureLoader = std::function<std::unique_ptr<Picture>(uint32_t resource_id)>;

// A source that loads each picture once and keeps it.
class CachedPictureSource : public PictureSource {
 public:
  CachedPictureSource(PictureLoader loader, std::string description);
  ~CachedPictureSource() override;  // where a Picture is whole
  const Picture& picture(uint32_t resource_id) override;

 private:
  PictureLoader loader_;
  std::string description_;
  std::map<uint32_t, std::unique_ptr<Picture>> loaded_;
};

// Finds the bytes of one bitmap resource as a packed DIB; nullopt when there is none.
using DibLookup = std::function<std::optional<std::vector<uint8_t>>(uint32_t resource_id)>;
PictureLoader packed_dib_loader(DibLookup lookup);

// "0x1a00": how pictures are named in messages.
std::string picture_id_text(uint32_t resource_id);

}  // namespace picture
