/*
 * Supplies the expected bytes of one sound by walking the module file's resources and matching
 * type, name and language together. The samples are then cut out at a fixed offset instead of by a
 * chunk search.
 */
#include "shipped_click.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "resources/artwork/tests/pe_resources.h"

namespace {
constexpr char kClickName[] = "SND_CLICK";
constexpr uint16_t kBritishEnglish = 2057;
// "RIFF", size, "WAVE", a 16-byte "fmt " chunk: the "data" chunk's header starts here.
constexpr size_t kDataChunk = 36;
constexpr size_t kChunkHeader = 8;
}  // namespace

std::vector<uint8_t> shipped_click() {
  std::ifstream file(CORVANE_GAU_PATH, std::ios::binary);
  const std::vector<uint8_t> gau((std::istreambuf_iterator<char>(file)), {});
  // A file that cannot be opened also reads as empty, so both cases end here.
  if (gau.empty()) throw std::runtime_error(std::string("cannot read ") + CORVANE_GAU_PATH);
  for (const PeResource& resource : read_pe_resources(gau)) {
    if (resource.type_id == kResourceRawData && resource.name == kClickName &&
        resource.language == kBritishEnglish) {
      return resource.data;
    }
  }
  throw std::runtime_error(std::string(CORVANE_GAU_PATH) + " carries no " + kClickName);
}

std::vector<uint8_t> shipped_click_samples() {
  const std::vector<uint8_t> click = shipped_click();
  // The size is tested first so that memcmp stays inside the image.
  if (click.size() < kDataChunk + kChunkHeader ||
      std::memcmp(click.data() + kDataChunk, "data", 4) != 0) {
    throw std::runtime_error("the shipped click has no data chunk after a 16-byte format");
  }
  // Skips 36 + 8 = 44 bytes and takes the rest.
  return std::vector<uint8_t>(click.begin() + kDataChunk + kChunkHeader, click.end());
}
