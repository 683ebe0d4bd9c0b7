/*
 * Asks the pointer lookup about the centre of each panel pixel and packs the answers twice: along
 * a row into runs, then down the panel into bands of equal rows. A kind's number is its index in
 * the kinds list, given at first sight.
 */
#include "hover_map.h"

#include <map>
#include <string>
#include <utility>

#include "bench/live/help_names.h"
#include "bench/live/panel_pointer.h"

namespace serve {

nlohmann::json hover_map(const layout::PanelLayout& layout) {
  using Kind = std::pair<int32_t, std::string>;  // cursor code, tooltip
  std::map<Kind, int> kinds{{{live::kCursorPlain, ""}, 0}};
  nlohmann::json kind_list =
      nlohmann::json::array({{{"cursor", live::kCursorPlain}, {"help", ""}}});
  nlohmann::json bands = nlohmann::json::array();
  std::vector<int> last_runs;
  int band_rows = 0;
  for (int y = 0; y < layout.height; ++y) {
    std::vector<int> runs;
    for (int x = 0; x < layout.width; ++x) {
      const std::optional<live::PanelPointer> on =
          live::pointer_on_panel(layout, {x + 0.5, y + 0.5});
      Kind kind{live::kCursorPlain, ""};
      if (on) kind = {live::cursor_code(on->hit), live::pointer_tip(layout, *on)};
      // The map's size before the insert is the new kind's number, so the list must grow in the
      // same step.
      auto [found, added] = kinds.try_emplace(kind, int(kinds.size()));
      if (added) kind_list.push_back({{"cursor", kind.first}, {"help", kind.second}});
      if (!runs.empty() && runs.back() == found->second) {
        // Runs lie flat as length, kind: three plain pixels then two of kind 1 give [3, 0, 2, 1].
        ++runs[runs.size() - 2];
      } else {
        runs.push_back(1);
        runs.push_back(found->second);
      }
    }
    if (y > 0 && runs == last_runs) {
      ++band_rows;
      continue;
    }
    if (band_rows) bands.push_back({band_rows, last_runs});
    last_runs = std::move(runs);
    band_rows = 1;
  }
  if (band_rows) bands.push_back({band_rows, last_runs});
  return {{"kinds", kind_list}, {"bands", bands}};
}

}  // namespace serve
