// The resource script that windres compiles into corvane.gau: every bitmap under its numeric
// id and the click as the raw-data resource "SND_CLICK", all in English (United Kingdom).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BitmapEntry {
  uint32_t id;
  std::string file_name;  // found through the resource compiler's include path
};

std::string resource_script(const std::vector<BitmapEntry>& bitmaps,
                            const std::string& click_file_name);

// The file name of a bitmap in the output directory, such as "bitmap_1A00.bmp".
std::string bitmap_file_name(uint32_t id);
