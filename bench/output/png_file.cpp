/*
 * Saves a surface through cairo's own PNG writer and turns a failure status into an exception, so
 * callers have no status to test.
 */
#include "png_file.h"

#include <stdexcept>

namespace output {

void write_png(cairo_surface_t* surface, const std::string& path) {
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(path + ": cannot write the PNG: " + cairo_status_to_string(status));
  }
}

}  // namespace output
