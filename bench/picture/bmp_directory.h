// Pictures from a directory of .bmp files named by resource id, as the artwork generator
// writes them next to the module's resource script: bitmap_1A00.bmp for resource 0x1a00.
#pragma once

#include <string>

#include "picture_source.h"

namespace picture {

PictureLoader bmp_directory_loader(const std::string& directory);
std::string bmp_file_name(uint32_t resource_id);

}  // namespace picture
