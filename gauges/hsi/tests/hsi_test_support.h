// What the HSI tests share: the two gauges, where each element of each lighting copy stands
// in the tree, and a host-side walk of the mouse table that finds what a click hits.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"
#include "module/tokens.h"

namespace hsi_test {

inline const char* const kGauges[] = {"hsi1", "hsi2"};

enum class Copy { kPlain, kRed, kBright };
inline const Copy kCopies[] = {Copy::kPlain, Copy::kRed, Copy::kBright};

inline const char* copy_name(Copy copy) {
  switch (copy) {
    case Copy::kPlain: return "plain";
    case Copy::kRed: return "red";
    case Copy::kBright: return "bright";
  }
  return "?";
}

// The copy's background: the root itself for the plain copy.
inline std::string copy_base(Copy copy) {
  switch (copy) {
    case Copy::kPlain: return "R";
    case Copy::kRed: return "R.1";
    case Copy::kBright: return "R.2";
  }
  return "?";
}

// The seventeen elements of one copy in tree order, as paths below the copy's background.
struct CopyRow {
  const char* name;
  const char* below_background;
};

inline const CopyRow kCopyRows[] = {
    {"hsi_background", ""},
    {"hsi_compass_card", ".0"},
    {"hsi_to_from_pointer", ".0.0"},
    {"hsi_course_pointer", ".0.0.0"},
    {"hsi_heading_bug", ".0.0.0.0"},
    {"hsi_deviation_bar", ".0.0.0.0.0"},
    {"hsi_course_drum_ones", ".0.0.0.0.0.0"},
    {"hsi_course_drum_tens", ".0.0.0.0.0.1"},
    {"hsi_course_drum_hundreds", ".0.0.0.0.0.2"},
    {"hsi_dme_drum_ones", ".0.0.0.0.0.3"},
    {"hsi_dme_drum_tens", ".0.0.0.0.0.4"},
    {"hsi_dme_drum_hundreds", ".0.0.0.0.0.5"},
    {"hsi_dme_shutter", ".0.0.0.0.0.6"},
    {"hsi_glideslope_pointer", ".0.0.0.0.0.7"},
    {"hsi_glideslope_flag", ".0.0.0.0.0.7.0"},
    {"hsi_nav_flag", ".0.0.0.0.0.8"},
    {"hsi_aircraft_symbol", ".0.0.0.0.0.9"},
};
constexpr size_t kRowsPerCopy = std::size(kCopyRows);
constexpr size_t kTreeRows = 3 * kRowsPerCopy;

inline size_t row_of(const std::string& name) {
  for (size_t i = 0; i < kRowsPerCopy; ++i) {
    if (name == kCopyRows[i].name) return i;
  }
  throw std::invalid_argument("no HSI element " + name);
}

inline std::string path_of(Copy copy, const std::string& name) {
  return copy_base(copy) + kCopyRows[row_of(name)].below_background;
}

// Hidden bits of the whole tree when `shown` is in view: every other copy hidden, the shown
// copy visible except the elements named in `hidden_in_shown`.
inline std::string hidden_pattern_for(Copy shown, const std::vector<std::string>& hidden_in_shown) {
  std::string pattern;
  for (Copy copy : kCopies) {
    std::string part(kRowsPerCopy, copy == shown ? '0' : '1');
    if (copy == shown) {
      for (const std::string& name : hidden_in_shown) part[row_of(name)] = '1';
    }
    pattern += part;
  }
  return pattern;
}

// The four simulator values the HSI reads.
inline void set_hsi_inputs(host::SimState& sim, double heading, double course, double bug,
                           double deviation) {
  sim.set_token(token::kHeading, heading);
  sim.set_token(token::kCourse, course);
  sim.set_token(token::kHeadingBug, bug);
  sim.set_token(token::kCourseDeviation, deviation);
}

// The mouse table as the host reads it: regions in face pixels, nested by their end entries;
// actions relative to the region that holds them.
struct MouseHit {
  std::vector<const MouseRect*> actions;  // every action whose box holds the point
  uint32_t help_id = 0;                   // of the innermost region that holds the point
};

inline bool holds(int32_t x, int32_t y, int32_t width, int32_t height, int px, int py) {
  return px >= x && px < x + width && py >= y && py < y + height;
}

inline MouseHit mouse_hit(const MouseRect* table, int px, int py) {
  MouseHit hit;
  std::vector<const MouseRect*> regions;
  for (const MouseRect* entry = table; entry->rect_type != kMouseEndOfTable; ++entry) {
    switch (entry->rect_type) {
      case kMouseRegion:
        regions.push_back(entry);
        if (holds(entry->x, entry->y, entry->width, entry->height, px, py)) {
          hit.help_id = entry->help_id;
        }
        break;
      case kMouseAction: {
        const MouseRect* region = regions.back();
        if (holds(region->x + entry->x, region->y + entry->y, entry->width, entry->height, px,
                  py)) {
          hit.actions.push_back(entry);
        }
        break;
      }
      case kMouseEndOfRegion: regions.pop_back(); break;
      default: throw std::logic_error("unknown mouse entry type");
    }
  }
  return hit;
}

// A click at a face pixel: calls the one action there through the table's pointer, with two
// arbitrary argument words as the host would pass, and returns the handler's result.
inline int32_t click(host::HostSession& host, const std::string& gauge_name, int px, int py) {
  const MouseHit hit = mouse_hit(host.gauge(gauge_name)->mouse_table, px, py);
  if (hit.actions.size() != 1 || !hit.actions[0]->handler) {
    throw std::logic_error("no single action at " + std::to_string(px) + "," + std::to_string(py));
  }
  return host.click(hit.actions[0]->handler, 0x5A5A5A5A, 0xA5A5A5A5);
}

}  // namespace hsi_test
