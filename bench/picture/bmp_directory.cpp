/*
 * Builds a loader that looks up each id as a file in the directory, reads it whole and decodes it.
 * A file that cannot be opened gives null, but one that opens and does not decode throws.
 */
#include "bmp_directory.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "dib_decoder.h"

namespace picture {

std::string bmp_file_name(uint32_t resource_id) {
  char name[32];
  std::snprintf(name, sizeof name, "bitmap_%04X.bmp", resource_id);
  return name;
}

PictureLoader bmp_directory_loader(const std::string& directory) {
  return [directory](uint32_t id) -> std::unique_ptr<Picture> {
    const std::filesystem::path path = std::filesystem::path(directory) / bmp_file_name(id);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    try {
      return decode_bmp_file(bytes);
    } catch (const std::runtime_error& error) {
      // The decoder knows only bytes, so the path is added here.
      throw std::runtime_error(path.string() + ": " + error.what());
    }
  };
}

}  // namespace picture
