// A PE image mapped in memory, reached through its base address (the Win32 module handle).
#pragma once

#include <optional>

#include "pe/byte_range.h"
#include "pe/resource_tree.h"

namespace pe {

// The image's bytes, as long as its headers say it spans: nullopt for a null base or one
// that does not start with PE32 headers.
std::optional<ByteView> mapped_image(const void* base);

// The image's resource directory, nullopt when it has none or it lies outside the image.
std::optional<ResourceTree> mapped_resources(ByteView image);

}  // namespace pe
