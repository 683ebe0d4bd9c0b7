// Windows device-independent bitmap files: BITMAPFILEHEADER, BITMAPINFOHEADER, the full
// palette, then bottom-up rows padded to 4 bytes. The resource compiler keeps all but the
// 14-byte file header.
#pragma once

#include "byte_writer.h"
#include "quantise.h"

Bytes bitmap_file(const IndexedImage& image);
