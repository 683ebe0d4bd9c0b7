/*
 * Builds the text of the resource script in memory, with the bitmaps in the order given, and
 * supplies the matching file names.
 */
#include "resource_script.h"

#include <cstdio>

std::string bitmap_file_name(uint32_t id) {
  char name[32];
  std::snprintf(name, sizeof name, "bitmap_%04X.bmp", unsigned(id));
  return name;
}

std::string resource_script(const std::vector<BitmapEntry>& bitmaps,
                            const std::string& click_file_name) {
  std::string rc =
      "// Written by corvane-artwork: the pictures and the click sound of corvane.gau.\n"
      "LANGUAGE 0x09, 0x02\n\n";
  for (const BitmapEntry& bitmap : bitmaps) {
    // Holds 95 characters at most; a line naming bitmap_1A00.bmp takes 32.
    char line[96];
    std::snprintf(line, sizeof line, "0x%04X BITMAP \"%s\"\n", unsigned(bitmap.id),
                  bitmap.file_name.c_str());
    rc += line;
  }
  rc += "\nSND_CLICK RCDATA \"" + click_file_name + "\"\n";
  return rc;
}
