// The memory a DLL image is mapped into: an anonymous private mapping of the image's size,
// at the preferred base when that range is free (or anywhere, for an image that never runs),
// released when the owner goes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "pe_file.h"

namespace pe {

class ImageMemory {
 public:
  // Reserves readable, writable memory for the image, zero-filled.
  ImageMemory(uint32_t preferred_base, uint32_t size);
  // The same wherever the system puts it.
  explicit ImageMemory(uint32_t size);
  ~ImageMemory();
  ImageMemory(ImageMemory&& other) noexcept;
  ImageMemory& operator=(ImageMemory&&) = delete;
  ImageMemory(const ImageMemory&) = delete;
  ImageMemory& operator=(const ImageMemory&) = delete;

  uint8_t* base() const { return base_; }
  uint32_t size() const { return size_; }
  uint32_t address() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base_)); }

 private:
  uint8_t* base_ = nullptr;
  uint32_t size_ = 0;
};

// Copies the headers and every section's file data into a new mapping and moves the image
// to wherever the mapping landed. Throws PeError when the image must move but cannot.
ImageMemory map_image(const PeFile& file, const std::vector<uint32_t>& relocations);

// Copies the headers and every section's file data into the memory, which spans the image.
void copy_image(const PeFile& file, ImageMemory& memory);

// Gives the headers and each section the access its characteristics ask for; the gaps
// between them get none.
void protect_image(const ImageMemory& memory, const PeFile& file);
// Makes the whole image read-only, for an image that is only read.
void protect_read_only(const ImageMemory& memory);

}  // namespace pe
