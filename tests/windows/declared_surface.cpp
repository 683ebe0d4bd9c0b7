#include "declared_surface.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "module/windows/version_info.h"

namespace {

// What every simulator expects of a gauge file is written out here; the strings that are the
// module's own choice come from its version definitions.
constexpr uint16_t kBritishEnglish = 2057;
constexpr uint16_t kUtf16CodePage = 1200;
constexpr uint16_t kVersionNumbers[4] = {1, 0, 0, 0};
constexpr const char* kVersionText = "1.0.0";
constexpr const char* kFileDescription = "Flight Simulator 2000 Gauge";
// The click: a 1176-byte PCM wave, mono, 22 050 samples of 8 bits per second, 1132 samples.
constexpr const char* kClickWave =
    "1176 bytes, RIFF size 1168 WAVE; \"fmt \" 16 bytes format 1 channels 1 rate 22050 "
    "bytes/s 22050 align 1 bits 8; \"data\" 1132 bytes";

// Bitmap files as the artwork generator names them.
std::string bitmap_file(const std::string& artwork_dir, uint32_t id) {
  std::string digits = hex(id).substr(2);
  for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return artwork_dir + "/bitmap_" + digits + ".bmp";
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int32_t read_i32(const uint8_t* at) {
  return static_cast<int32_t>(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 |
                              uint32_t(at[3]) << 24);
}

// Width, rows and depth from the file's BITMAPINFOHEADER.
PictureFacts picture_in_file(const std::string& path, uint32_t id) {
  constexpr size_t kFileHeaderSize = 14;
  constexpr size_t kInfoHeaderSize = 40;
  const std::vector<uint8_t> bytes = read_file(path);
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
    return {id, false, 0, 0, 0};
  }
  const uint8_t* info = bytes.data() + kFileHeaderSize;
  const int32_t height = read_i32(info + 8);
  return {id, true, read_i32(info + 4), height < 0 ? -height : height, info[14] | info[15] << 8};
}

}  // namespace

ModuleSurface declared_surface(const struct Linkage& linkage, const std::string& artwork_dir) {
  ModuleSurface surface;
  // The module-definition file exports each record twice, the second name an alias.
  surface.exports = {
      {"ImportTable", true, ""},
      {"Linkage", true, ""},
      {"_ImportTable", true, "ImportTable"},
      {"_Linkage", true, "Linkage"},
  };

  const std::vector<uint32_t> pictures = picture_ids_named_by(linkage);
  for (uint32_t id : pictures) {
    surface.resources.push_back({{kResourceTypeBitmap, ""}, {id, ""}, {kBritishEnglish}});
    surface.pictures.push_back(picture_in_file(bitmap_file(artwork_dir, id), id));
  }
  surface.resources.push_back(
      {{kResourceTypeRawData, ""}, {0, kClickResourceName}, {kBritishEnglish}});
  surface.resources.push_back(
      {{kResourceTypeVersion, ""}, {kVersionResourceId, ""}, {kBritishEnglish}});
  std::sort(surface.resources.begin(), surface.resources.end());

  VersionFacts& v = surface.version;
  v.found = true;
  v.languages = {kBritishEnglish};
  for (int i = 0; i < 4; ++i) v.file_version[i] = v.product_version[i] = kVersionNumbers[i];
  v.translations = {{kBritishEnglish, kUtf16CodePage}};
  const char* const values[8] = {
      CORVANE_COMPANY_NAME,  kFileDescription,        kVersionText,
      CORVANE_INTERNAL_NAME, CORVANE_LEGAL_COPYRIGHT, CORVANE_ORIGINAL_FILENAME,
      CORVANE_PRODUCT_NAME,  kVersionText,
  };
  for (int i = 0; i < 8; ++i) v.strings.emplace_back(kVersionStringKeys[i], values[i]);

  surface.click = std::string(kClickResourceName) + " " + kClickWave;
  return surface;
}
