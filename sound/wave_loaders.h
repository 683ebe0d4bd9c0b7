// Wave images found by name: a raw-data resource of a module, or a file mapped read-only.
#pragma once

#include "wave_parser.h"

// Finds the raw-data resource `name` of the module, loads and locks it and parses it with
// parse_wave (out-arguments as there). The image belongs to the module: nothing to free.
int load_wave_resource(HMODULE module, LPCSTR name, const WAVEFORMATEX** format,
                       uint32_t* format_length, const void** data, uint32_t* size);

// Maps the file `name` read-only and parses it. On success `view` receives the start of the
// mapped view, which the caller unmaps with UnmapViewOfFile when done with the data; on
// failure nothing stays open or mapped.
int load_wave_file(LPCSTR name, const WAVEFORMATEX** format, uint32_t* format_length,
                   const void** data, uint32_t* size, const void** view);
