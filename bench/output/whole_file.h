// A file written whole or not at all: written under a temporary name beside it and renamed
// into place, so that a run stopped part-way (a signal, a full disk) never leaves a file that
// looks finished and does not open.
#pragma once

#include <functional>
#include <string>

namespace output {

// The temporary name of `path` while it is written: "<path>.partial", in the same folder, so
// the rename stays on one file system.
std::string partial_name(const std::string& path);
constexpr const char* kPartialSuffix = ".partial";

// Calls `write` with the temporary name, then renames it to `path`. Whatever `write` throws
// is thrown again once the temporary file is removed; a failed rename throws
// std::runtime_error naming `path`.
void write_whole(const std::string& path, const std::function<void(const std::string&)>& write);

}  // namespace output
