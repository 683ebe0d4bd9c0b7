// Base64 as Chromium's DevTools hand back screenshots, and as the page hands back its canvas
// (btoa): the standard alphabet, '=' padding and line ends skipped.
#pragma once

#include <string>

namespace serve_test {

std::string base64_decode(const std::string& text);

}  // namespace serve_test
