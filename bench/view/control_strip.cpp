#include "control_strip.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "view_text.h"

namespace view {

namespace {

constexpr int kStatusHeight = 22;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 340;
constexpr int kMargin = 6;
constexpr int kLabelWidth = 124;
constexpr int kTrackWidth = 120;
constexpr int kTrackGap = 10;  // between the track and the value
constexpr int kSwitchBox = 12;

constexpr Rgb kStripPaper = {0.13, 0.14, 0.15};
constexpr Rgb kStatusPaper = {0.08, 0.09, 0.10};
constexpr Rgb kPickedPaper = {0.22, 0.25, 0.30};
constexpr Rgb kInk = {0.86, 0.87, 0.88};
constexpr Rgb kDimInk = {0.55, 0.57, 0.60};
constexpr Rgb kTrackInk = {0.35, 0.37, 0.40};
constexpr Rgb kAccent = {0.95, 0.65, 0.20};

int column_count(int width) { return std::max(1, (width - 2 * kMargin) / kColumnWidth); }

void fill(cairo_t* cr, const Rect& r, Rgb c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_fill(cr);
}

}  // namespace

int ControlStrip::height(int window_width, bool with_controls) const {
  if (!with_controls) return kStatusHeight;
  const int columns = column_count(window_width);
  const int rows = int((controls_.size() + columns - 1) / columns);
  return kStatusHeight + rows * kRowHeight + 2 * kMargin;
}

void ControlStrip::place(Rect strip, bool with_controls) {
  strip_ = strip;
  rows_.clear();
  dragging_ = false;
  if (!with_controls) return;
  const int columns = column_count(strip.width);
  const size_t per_column = (controls_.size() + columns - 1) / columns;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const int column = int(i / per_column);
    const int line = int(i % per_column);
    Row row;
    row.box = {strip.x + kMargin + column * kColumnWidth,
               strip.y + kStatusHeight + kMargin + line * kRowHeight, kColumnWidth - kMargin,
               kRowHeight};
    const int track_x = row.box.x + kLabelWidth;
    if (controls_.is_slider(i)) {
      row.track = {track_x, row.box.y + kRowHeight / 2 - 3, kTrackWidth, 6};
    } else {
      row.track = {track_x, row.box.y + (kRowHeight - kSwitchBox) / 2, kSwitchBox, kSwitchBox};
    }
    rows_.push_back(row);
  }
}

void ControlStrip::draw(cairo_t* cr, const std::string& status,
                        const std::string& status_right) const {
  cairo_save(cr);
  fill(cr, strip_, kStripPaper);
  const Rect status_line{strip_.x, strip_.y, strip_.width, std::min(kStatusHeight, strip_.height)};
  fill(cr, status_line, kStatusPaper);
  const double baseline = strip_.y + kStatusHeight - 7;
  draw_text(cr, strip_.x + kMargin, baseline, status, kInk);
  draw_text(cr, strip_.x + strip_.width - kMargin - text_width(cr, status_right), baseline,
            status_right, kDimInk);

  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (i == picked_) fill(cr, row.box, kPickedPaper);
    const double text_y = row.box.y + kRowHeight - 6;
    draw_text(cr, row.box.x + 4, text_y, controls_.definition(i).label, kInk);
    const std::optional<double> value = controls_.value(i);
    if (controls_.is_slider(i)) {
      fill(cr, row.track, kTrackInk);
      if (value) {
        const ControlDefinition& s = controls_.definition(i);
        const double share = std::clamp((*value - s.min) / (s.max - s.min), 0.0, 1.0);
        const double x = row.track.x + share * row.track.width;
        cairo_set_source_rgb(cr, kAccent.r, kAccent.g, kAccent.b);
        cairo_rectangle(cr, x - 2, row.track.y - 4, 4, row.track.height + 8);
        cairo_fill(cr);
      }
      draw_text(cr, row.track.x + row.track.width + kTrackGap, text_y, controls_.value_text(i),
                value ? kInk : kDimInk);
    } else {
      const bool on = value && *value != 0.0;
      cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
      cairo_set_line_width(cr, 1.0);
      cairo_rectangle(cr, row.track.x + 0.5, row.track.y + 0.5, row.track.width - 1,
                      row.track.height - 1);
      cairo_stroke(cr);
      if (on)
        fill(cr, {row.track.x + 3, row.track.y + 3, row.track.width - 6, row.track.height - 6},
             kAccent);
      const std::string key =
          std::string("(") + char(std::toupper(controls_.definition(i).key)) + ")";
      draw_text(cr, row.track.x + kSwitchBox + kTrackGap, text_y,
                controls_.value_text(i) + "  " + key, value ? kInk : kDimInk);
    }
  }
  cairo_restore(cr);
}

std::optional<size_t> ControlStrip::row_at(int x, int y) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].box.holds(x, y)) return i;
  }
  return std::nullopt;
}

std::optional<Rect> ControlStrip::track(size_t row) const {
  if (row >= rows_.size()) return std::nullopt;
  return rows_[row].track;
}

double ControlStrip::value_at(size_t row, int x) const {
  const ControlDefinition& s = controls_.definition(row);
  const Rect& track = rows_[row].track;
  const double share = std::clamp(double(x - track.x) / track.width, 0.0, 1.0);
  const double raw = s.min + share * (s.max - s.min);
  return s.min + std::round((raw - s.min) / s.step) * s.step;
}

bool ControlStrip::press(int x, int y) {
  dragging_ = false;
  const std::optional<size_t> row = row_at(x, y);
  if (!row) return false;
  picked_ = *row;
  if (!controls_.is_slider(*row)) {
    controls_.flip(*row);
    return true;
  }
  const Rect& track = rows_[*row].track;
  // The track is thin; a press anywhere over its length and the row's height counts.
  if (x >= track.x - 4 && x <= track.x + track.width + 4) {
    controls_.set(*row, value_at(*row, x));
    dragging_ = true;
  }
  return true;
}

void ControlStrip::drag_to(int x) {
  if (dragging_ && picked_ < rows_.size()) controls_.set(picked_, value_at(picked_, x));
}

void ControlStrip::wheel(int x, int y, int notches) {
  const std::optional<size_t> row = row_at(x, y);
  if (!row) return;
  picked_ = *row;
  if (controls_.is_slider(*row)) controls_.step(*row, notches);
}

void ControlStrip::pick_next(int rows) {
  const int count = int(controls_.size());
  picked_ = size_t(((int(picked_) + rows) % count + count) % count);
}

void ControlStrip::change_picked(int steps) { controls_.step(picked_, steps); }

}  // namespace view
