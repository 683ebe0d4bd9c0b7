// Decoding device-independent bitmaps, the form of the module's bitmap resources:
// a BITMAPINFOHEADER (or a later, larger header), a palette, and uncompressed 1-, 4- or
// 8-bit rows, bottom-up or top-down; and the direct-colour rows of the panel backgrounds
// aircraft ship: 16 bits (5-5-5, or colour masks), 24 and 32 bits. Pure black (0,0,0)
// becomes transparent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "picture.h"

namespace picture {

// A packed DIB (as in an RT_BITMAP resource): the pixel rows follow the palette.
// Throws std::runtime_error naming the field and its value when the data are malformed.
std::unique_ptr<Picture> decode_dib(std::span<const uint8_t> dib);

// A .bmp file: BITMAPFILEHEADER, then a DIB whose rows start at the header's bfOffBits.
std::unique_ptr<Picture> decode_bmp_file(std::span<const uint8_t> file);

}  // namespace picture
