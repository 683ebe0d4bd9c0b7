#include "known_keys.h"

#include <algorithm>
#include <array>
#include <vector>

namespace layout {

namespace {

// Keys read whole: what the bench draws from, and what the simulators read for the window's
// place on the screen, its menu and its stacking, which the bench passes over.
constexpr std::array<std::string_view, 20> kPlainKeys = {
    "file",          "size_mm",   "pixel_size",     "background_color",
    "visible",       "texture",   "window_size",    "window_pos",
    "window_size_ratio", "position", "ident",       "zorder",
    "nomenu",        "sizeable",  "alpha_blend",    "child_3d",
    "render_3d_window", "render_3d_window_inverse", "type", "no_luminous"};
constexpr std::array<std::string_view, 2> kNumberedKeys = {kGaugeKey, kScreenFileKey};
constexpr size_t kMostEdits = 2;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The key without its trailing digits, and the digits.
std::pair<std::string_view, std::string_view> split_number(std::string_view key) {
  size_t stem = key.size();
  while (stem > 0 && is_digit(key[stem - 1])) --stem;
  return {key.substr(0, stem), key.substr(stem)};
}

// Edits from a to b: letters left out, added or changed, and neighbours swapped.
size_t edits(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

bool is_known_window_key(std::string_view lower_key) {
  if (std::find(kPlainKeys.begin(), kPlainKeys.end(), lower_key) != kPlainKeys.end()) return true;
  const auto [stem, number] = split_number(lower_key);
  return !number.empty() &&
         std::find(kNumberedKeys.begin(), kNumberedKeys.end(), stem) != kNumberedKeys.end();
}

std::optional<std::string> resembling_window_key(std::string_view lower_key) {
  const auto [stem, number] = split_number(lower_key);
  std::optional<std::string> best;
  size_t best_edits = kMostEdits + 1;
  const auto consider = [&](std::string_view written, std::string_view known, std::string name) {
    const size_t n = edits(written, known);
    // A short key is not like another that shares only a letter or two with it.
    if (n < best_edits && n < written.size()) {
      best_edits = n;
      best = std::move(name);
    }
  };
  for (std::string_view known : kPlainKeys) consider(lower_key, known, std::string(known));
  for (std::string_view known : kNumberedKeys) {
    consider(stem, known, std::string(known) + (number.empty() ? "NN" : std::string(number)));
  }
  return best;
}

}  // namespace layout
