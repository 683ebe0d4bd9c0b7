// The keys a window or virtual-cockpit section of panel.cfg may hold, as the simulators read
// them, and the nearest of them to a key that is none: a misspelled gauge line would
// otherwise vanish from the panel without a word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace layout {

// Keys written with a number after them: gauge07=, file_1024=.
inline constexpr std::string_view kGaugeKey = "gauge";
inline constexpr std::string_view kScreenFileKey = "file_";

// Whether `lower_key` is a key of a window section, read by the bench or known and passed over.
bool is_known_window_key(std::string_view lower_key);

// The known key that `lower_key` most resembles, within two edits (a letter left out, added,
// changed, or two swapped), with its own number kept ("guage00" -> "gauge00"); nullopt when
// none is that close.
std::optional<std::string> resembling_window_key(std::string_view lower_key);

}  // namespace layout
