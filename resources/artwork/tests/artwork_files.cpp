/*
 * Locates the built pictures by id and parses each from disk once per test process.
 */
#include "artwork_files.h"

#include <cstdio>
#include <map>

std::string artwork_dir() { return CORVANE_ARTWORK_DIR; }

std::string bitmap_path(const std::string& dir, uint32_t id) {
  char name[32];
  std::snprintf(name, sizeof name, "/bitmap_%04X.bmp", unsigned(id));
  return dir + name;
}

Bitmap artwork_bitmap(uint32_t id) {
  static std::map<uint32_t, Bitmap> cache;
  auto it = cache.find(id);
  if (it == cache.end()) {
    // A failed read throws before anything is stored, so a later call tries again.
    it = cache.emplace(id, parse_bitmap_file(read_file(bitmap_path(artwork_dir(), id)))).first;
  }
  return it->second;
}
