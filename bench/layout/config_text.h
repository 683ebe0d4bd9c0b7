// The small text rules of panel.cfg lines: case, blanks, comments, comma lists and numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

namespace config_text {

std::string lower(std::string_view text);
bool same_name(std::string_view a, std::string_view b);  // without regard to case

// Without spaces, tabs and carriage returns at either end.
std::string_view trim(std::string_view text);
// The line up to its first "//" or ";": both start a comment, whole-line or after a value.
std::string_view strip_comment(std::string_view line);
// The comma-separated fields, each trimmed; an empty text is one empty field.
std::vector<std::string_view> split(std::string_view text, char separator = ',');

std::optional<int> parse_int(std::string_view text);        // a whole number, sign allowed
std::optional<double> parse_number(std::string_view text);  // decimal point allowed
bool all_digits(std::string_view text);                     // and not empty

// The text with its control bytes as \xNN, so a message stays on its line.
std::string printable(std::string_view text);
// The text as UTF-8: as it stands when it is valid UTF-8, else read as Latin-1, the
// Windows code page that older panel files are written in.
std::string as_utf8(std::string_view text);
// The text between quotes for a message: control bytes as \xNN, cut after a few dozen bytes.
std::string in_quotes(std::string_view text);

}  // namespace config_text

}  // namespace layout
