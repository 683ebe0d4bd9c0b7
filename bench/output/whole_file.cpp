/*
 * Gives the caller's function a temporary name and renames the result only after that function has
 * returned normally.
 */
#include "whole_file.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace output {

std::string partial_name(const std::string& path) { return path + kPartialSuffix; }

void write_whole(const std::string& path, const std::function<void(const std::string&)>& write) {
  const std::string partial = partial_name(path);
  std::error_code ignored;
  try {
    write(partial);
  } catch (...) {
    // The error_code form does not throw on a failed removal, so the caller still gets the
    // original exception.
    std::filesystem::remove(partial, ignored);
    throw;
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::filesystem::remove(partial, ignored);
    throw std::runtime_error(path + ": cannot put the file in place: " + error.message());
  }
}

}  // namespace output
