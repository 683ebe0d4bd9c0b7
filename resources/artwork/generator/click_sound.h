// The RMI knobs' click: a mechanical detent heard as a sharp strike and a smaller second
// tick as the knob seats, ringing out in well under the sound's 51 ms. Written as a complete
// RIFF/WAVE image, PCM mono 8-bit at 22 050 samples per second.
#pragma once

#include "byte_writer.h"

Bytes click_wave();
