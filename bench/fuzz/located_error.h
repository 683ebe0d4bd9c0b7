// What every refusal of a bench text reader must look like: "file:line: problem", with the
// file name the reader was given, a line that exists in the text, and some words after it,
// none of them a control character (a key quoted raw could end or garble the message).
#pragma once

#include <algorithm>
#include <charconv>
#include <string_view>

inline bool names_file_line_and_problem(std::string_view message, std::string_view file,
                                        std::string_view text) {
  if (message.substr(0, file.size()) != file || message.substr(file.size(), 1) != ":") {
    return false;
  }
  message.remove_prefix(file.size() + 1);
  long line = 0;
  const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), line);
  const long lines = 1 + std::count(text.begin(), text.end(), '\n');
  if (error != std::errc() || line < 1 || line > lines) return false;
  message.remove_prefix(static_cast<size_t>(end - message.data()));
  return message.size() > 2 && message.substr(0, 2) == ": " &&
         std::none_of(message.begin(), message.end(),
                      [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}
