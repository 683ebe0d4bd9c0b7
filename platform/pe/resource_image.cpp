#include "resource_image.h"

#include "pe_error.h"
#include "pe_file_bytes.h"
#include "pe_layout.h"

namespace pe {

std::unique_ptr<ResourceImage> ResourceImage::load(ByteView file, const std::string& name) {
  try {
    const PeLayout layout = read_layout(file);
    // A data file never runs, so it leaves the preferred base to a module that does.
    ImageMemory memory(layout.file.image_size());
    copy_image(layout.file, memory);
    protect_read_only(memory);
    return std::unique_ptr<ResourceImage>(new ResourceImage(name, std::move(memory)));
  } catch (const PeError& error) { throw PeError(name + ": " + error.what()); }
}

std::unique_ptr<ResourceImage> ResourceImage::load_file(const std::string& path) {
  const std::vector<uint8_t> bytes = read_pe_file(path);
  return load(ByteView(bytes.data(), bytes.size()), path);
}

ResourceImage::ResourceImage(std::string name, ImageMemory memory)
    : name_(std::move(name)), memory_(std::move(memory)) {}

}  // namespace pe
