// Where the renderer gets its pictures: bitmap resource id -> decoded picture.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // The picture of a bitmap resource, decoded once and kept. Throws std::runtime_error naming
  // the id and the source when there is no such picture or it cannot be decoded.
  virtual const Picture& picture(uint32_t resource_id) = 0;
};

// Finds the bytes of one bitmap resource as a packed DIB; nullopt when there is none.
using DibLookup = std::function<std::optional<std::vector<uint8_t>>(uint32_t resource_id)>;

// A source that decodes packed DIBs found by a lookup (module resources, files, test data).
class DibPictureSource : public PictureSource {
 public:
  DibPictureSource(DibLookup lookup, std::string description);
  const Picture& picture(uint32_t resource_id) override;

 private:
  DibLookup lookup_;
  std::string description_;
  std::map<uint32_t, std::unique_ptr<Picture>> decoded_;
};

// "0x1a00": how pictures are named in messages.
std::string picture_id_text(uint32_t resource_id);
