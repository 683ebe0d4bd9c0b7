// libFuzzer target for parse_wave: any bytes, every combination of out-arguments. Whatever
// it reports must lie inside the image; the sanitizers catch any read outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/wave_parser.h"

namespace {

// The upper bound on p is tested first, so image + size - p cannot be negative when it is cast to
// size_t. Comparing length with the room left avoids forming p + length, and an empty range
// starting exactly at image + size passes.
bool inside(const uint8_t* image, size_t size, const void* at, size_t length) {
  const auto* p = static_cast<const uint8_t*>(at);
  return p >= image && p <= image + size && length <= static_cast<size_t>(image + size - p);
}

void check(bool condition) {
  if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* image, size_t size) {
  const auto length = static_cast<uint32_t>(size);
  // Bits 0 to 3 of given select format, format_length, data and data_length; given = 5 passes
  // format and data only.
  for (int given = 0; given < 16; ++given) {
    const WAVEFORMATEX* format = nullptr;
    uint32_t format_length = 0;
    const void* data = nullptr;
    uint32_t data_length = 0;
    const int result = parse_wave(
        image, length, (given & 1) ? &format : nullptr, (given & 2) ? &format_length : nullptr,
        (given & 4) ? &data : nullptr, (given & 8) ? &data_length : nullptr);
    check(result == 0 || result == 1);
    if (format) {
      check(inside(image, size, format, (given & 2) ? format_length : kMinimumFormatLength));
      check(!(given & 2) || format_length >= kMinimumFormatLength);
    }
    if (data) check(inside(image, size, data, data_length));
    // This holds one way only: a result of 0 can still leave format set, as when no data chunk
    // follows it.
    if (result == 1 && (given & 1)) check(format != nullptr);
    if (result == 1 && (given & 4)) check(data != nullptr);
  }
  return 0;
}
