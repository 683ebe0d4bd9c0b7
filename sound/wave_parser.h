// Finding the format and the samples of a RIFF/WAVE image held in memory.
#pragma once

#include <stdint.h>

#include "module/system_interfaces.h"

// The shortest "fmt " chunk accepted: a WAVEFORMATEX up to nBlockAlign.
constexpr uint32_t kMinimumFormatLength = 14;

// Finds the first "fmt " and the first "data" chunk of a RIFF/WAVE image of image_length
// bytes, in either order. Each out-argument may be null; those given receive the address and
// length of the "fmt " chunk's data and of the "data" chunk's data. Returns 1 once every given
// out-argument is filled; 0 for an image that is no wave, a "fmt " chunk shorter than 14
// bytes, a missing chunk, or a RIFF or chunk size that reaches beyond the image.
int parse_wave(const void* image, uint32_t image_length, const WAVEFORMATEX** format,
               uint32_t* format_length, const void** data, uint32_t* size);
