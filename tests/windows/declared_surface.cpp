#include "declared_surface.h"

#include <algorithm>

#include "module/windows/version_info.h"
#include "resources/artwork/tests/expected_pictures.h"

namespace {

// What every simulator expects of a gauge file is written out here; the strings that are the
// module's own choice come from its version definitions.
constexpr uint16_t kBritishEnglish = 2057;
constexpr uint16_t kUtf16CodePage = 1200;
constexpr uint16_t kVersionNumbers[4] = {1, 0, 0, 0};
constexpr const char* kVersionText = "1.0.0";
constexpr const char* kFileDescription = "Flight Simulator 2000 Gauge";
// The click: a 1176-byte PCM wave, mono, 8 bits, 22 050 samples per second, 1132 samples.
constexpr const char* kClickWave =
    "1176 bytes, RIFF size 1168 WAVE; \"fmt \" 16 bytes format 1 channels 1 rate 22050 "
    "bytes/s 22050 align 1 bits 8; \"data\" 1132 bytes";

// The size and depth the pictures' table gives, or "not decoded" for a picture it lacks.
PictureFacts declared_picture(uint32_t id) {
  for (const ExpectedPicture& p : kExpectedPictures) {
    if (p.id == id) return {id, true, p.width, p.height, p.bits};
  }
  return {id, false, 0, 0, 0};
}

}  // namespace

ModuleSurface declared_surface(const struct Linkage& linkage) {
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
    surface.pictures.push_back(declared_picture(id));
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
  // clang-format off
  const char* const values[8] = {
      CORVANE_COMPANY_NAME,  kFileDescription,        kVersionText,
      CORVANE_INTERNAL_NAME, CORVANE_LEGAL_COPYRIGHT, CORVANE_ORIGINAL_FILENAME,
      CORVANE_PRODUCT_NAME,  kVersionText,
  };
  // clang-format on
  for (int i = 0; i < 8; ++i) v.strings.emplace_back(kVersionStringKeys[i], values[i]);

  surface.click = std::string(kClickResourceName) + " " + kClickWave;
  return surface;
}
