// Writing a cairo surface as a PNG file.
#pragma once

#include <cairo.h>

#include <string>

namespace output {

// Written whole or not at all (whole_file.h). Throws std::runtime_error naming the path and
// cairo's reason.
void write_png(cairo_surface_t* surface, const std::string& path);

}  // namespace output
