// A whole file of the source tree as text, for tests that hold docs and data files to the
// code.
#pragma once

#include <string>

// Throws std::runtime_error when the file cannot be read.
std::string file_text(const std::string& file);
