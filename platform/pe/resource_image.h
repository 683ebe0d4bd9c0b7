// A DLL mapped for its resources alone, as Windows maps a library loaded as a data file: the
// file is checked exactly as for loading it to run, and its headers and sections are copied
// into read-only memory of their own, but no import is bound, no relocation applied and no
// code run. Its base is a module handle whose resources the platform's lookup walks.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "image_memory.h"
#include "platform/pe/byte_range.h"

namespace pe {

class ResourceImage {
 public:
  // Maps the DLL whose file bytes are `file`; `name` starts every error message. The bytes
  // are copied, so the caller may free them afterwards. Throws PeError.
  static std::unique_ptr<ResourceImage> load(ByteView file, const std::string& name);
  // Maps the DLL file at path.
  static std::unique_ptr<ResourceImage> load_file(const std::string& path);

  ResourceImage(const ResourceImage&) = delete;
  ResourceImage& operator=(const ResourceImage&) = delete;

  void* base() const { return memory_.base(); }
  uint32_t size() const { return memory_.size(); }
  const std::string& name() const { return name_; }

 private:
  ResourceImage(std::string name, ImageMemory memory);

  std::string name_;
  ImageMemory memory_;
};

}  // namespace pe
