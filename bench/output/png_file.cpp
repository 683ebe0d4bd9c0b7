/*
 * Has cairo write to the temporary name that write_whole supplies; a failed status is thrown, so
 * write_whole removes the partial file, while the message names the final path.
 */
#include "png_file.h"

#include <stdexcept>

#include "whole_file.h"

namespace output {

void write_png(cairo_surface_t* surface, const std::string& path) {
  write_whole(path, [&](const std::string& partial) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, partial.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(path + ": cannot write the PNG: " + cairo_status_to_string(status));
    }
  });
}

}  // namespace output
