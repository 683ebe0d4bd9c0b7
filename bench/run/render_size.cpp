/*
 * Words a render's size for people and decides whether it is large enough to warn of.
 */
#include "render_size.h"

#include <cstdio>

namespace run {

std::string byte_count(std::uintmax_t bytes) {
  constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB"};
  if (bytes < 1000) return std::to_string(bytes) + " bytes";
  double value = double(bytes) / 1000;
  size_t unit = 0;
  // 159,000,000 bytes start as 159,000 KB and one division makes them 159 MB. The bound on the
  // unit stops at TB, however large the value.
  for (; value >= 999.95 && unit + 1 < std::size(kUnits); ++unit) value /= 1000;
  char text[32];
  std::snprintf(text, sizeof text, value < 10 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
  return text;
}

std::optional<std::string> large_render_warning(int png_files, std::uintmax_t png_bytes,
                                                std::uintmax_t track_bytes, bool at_most) {
  const std::uintmax_t total = std::uintmax_t(png_files) * png_bytes + track_bytes;
  // A total of exactly the limit gives no warning.
  if (total <= kLargeRenderBytes) return std::nullopt;
  return "this render writes " + std::string(at_most ? "at most " : "") + "about " +
         byte_count(total) + ": " + std::to_string(png_files) + " PNG files of about " +
         byte_count(png_bytes) + " and a " + byte_count(track_bytes) + " sound track";
}

}  // namespace run
