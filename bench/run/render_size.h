// The warning of a render that will fill a disk: --seconds 3600 writes tens of thousands of
// PNG files, gigabytes, which a user should hear of before they are written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace run {

// Above this a render says what it will write (decimal, as disks are sold).
constexpr std::uintmax_t kLargeRenderBytes = 2'000'000'000;

// "4.0 GB", "111 KB", "159 MB", "512 bytes": decimal units, as disks are sold.
std::string byte_count(std::uintmax_t bytes);

// The line a render prints when `png_files` of `png_bytes` each and a sound track of
// `track_bytes` come to more than kLargeRenderBytes, else nullopt. `at_most`: the render may
// end sooner, so the figure is its most.
std::optional<std::string> large_render_warning(int png_files, std::uintmax_t png_bytes,
                                                std::uintmax_t track_bytes, bool at_most);

}  // namespace run
