/*
 * Decodes packed DIBs fetched through a lookup and keeps each picture under its id, so later
 * requests skip both steps.
 */
#include "picture_source.h"

#include <cstdio>
#include <stdexcept>

#include "dib_decoder.h"

DibPictureSource::DibPictureSource(DibLookup lookup, std::string description)
    : lookup_(std::move(lookup)), description_(std::move(description)) {}

const Picture& DibPictureSource::picture(uint32_t resource_id) {
  auto found = decoded_.find(resource_id);
  if (found != decoded_.end()) return *found->second;
  const std::optional<std::vector<uint8_t>> dib = lookup_(resource_id);
  if (!dib) {
    throw std::runtime_error(description_ + ": no bitmap " + picture_id_text(resource_id));
  }
  try {
    auto& slot = decoded_[resource_id];
    slot = decode_dib(*dib);
    return *slot;
  } catch (const std::runtime_error& error) {
    // The failed decode leaves a null pointer under this id, which the next call would find and
    // dereference.
    decoded_.erase(resource_id);
    throw std::runtime_error(description_ + ": " + picture_id_text(resource_id) + ": " +
                             error.what());
  }
}

std::string picture_id_text(uint32_t resource_id) {
  // The longest text takes 11 bytes: "0x", eight hex digits and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", resource_id);
  return text;
}
