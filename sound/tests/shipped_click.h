// The click sound as corvane.gau carries it ("SND_CLICK", raw data, language 2057), read
// straight from the file with the artwork tests' resource reader, apart from the platform's
// lookup that the module uses: what a test expects the module to play.
#pragma once

#include <cstdint>
#include <vector>

// The whole RIFF image; throws std::runtime_error when the file or the resource is missing.
std::vector<uint8_t> shipped_click();
// Its samples: the "data" chunk after the 16-byte format chunk.
std::vector<uint8_t> shipped_click_samples();
