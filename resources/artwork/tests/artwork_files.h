// The generator's output as the tests find it: the directory the build wrote, and the
// pictures in it by resource id.
#pragma once

#include <cstdint>
#include <string>

#include "bitmap_reader.h"

std::string artwork_dir();
std::string bitmap_path(const std::string& dir, uint32_t id);
Bitmap artwork_bitmap(uint32_t id);
