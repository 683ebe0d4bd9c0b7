/*
 * Lays the controls out as a grid of rows, draws them and turns window points back into control
 * values. place() fixes the columns and the lines that fit; it, scrolling and picking by key all
 * end in lay_out(), which rebuilds rows_, the table that drawing, hit tests and value setting
 * read. While that table is empty, no point hits a row. first_line_ and picked_ move together, so
 * the picked row stays in view whenever a line fits. The values themselves stay in controls_, and
 * draw() reads them afresh.
 */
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
constexpr int kNoteGap = 24;  // at least, between the status and the notes at its right
constexpr const char* kNoteSeparator = "   ";

constexpr Rgb kStripPaper = {0.13, 0.14, 0.15};
constexpr Rgb kStatusPaper = {0.08, 0.09, 0.10};
constexpr Rgb kPickedPaper = {0.22, 0.25, 0.30};
constexpr Rgb kInk = {0.86, 0.87, 0.88};
constexpr Rgb kDimInk = {0.55, 0.57, 0.60};
constexpr Rgb kTrackInk = {0.35, 0.37, 0.40};
constexpr Rgb kAccent = {0.95, 0.65, 0.20};

// Whole columns between the margins, never fewer than one: 1050 wide gives 1038 / 340 = 3, and 300
// wide still gives 1, cut off at the right.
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
  // Rounded up, so a part-filled last column counts: 10 controls in 3 columns need 4 rows, 22 + 4
  // * 20 + 12 = 114 pixels. place() undoes this sum to find how many lines fit, so the two must
  // change together.
  const int rows = int((controls_.size() + columns - 1) / columns);
  return kStatusHeight + rows * kRowHeight + 2 * kMargin;
}

size_t ControlStrip::lines() const { return (controls_.size() + columns_ - 1) / columns_; }

void ControlStrip::place(Rect strip, bool with_controls) {
  strip_ = strip;
  with_controls_ = with_controls;
  // The tracks are about to move, so a drag begun on the old ones ends here.
  dragging_ = false;
  columns_ = column_count(strip.width);
  lines_in_view_ = std::max(0, (strip.height - kStatusHeight - 2 * kMargin) / kRowHeight);
  reveal_picked();
}

void ControlStrip::scroll_lines(int lines_down) {
  const int line_count = int(lines());
  // The upper limit keeps the last page full; it is 0 when all lines fit, so nothing scrolls.
  first_line_ = std::clamp(first_line_ + lines_down, 0, std::max(0, line_count - lines_in_view_));
  if (lines_in_view_ > 0) {
    // The pick moves with the lines, in its own column (or the one before, where its own
    // column is shorter).
    const int line =
        std::clamp(int(picked_) % line_count, first_line_, first_line_ + lines_in_view_ - 1);
    size_t moved = size_t(int(picked_) / line_count * line_count + line);
    while (moved >= controls_.size()) moved -= size_t(line_count);
    picked_ = moved;
  }
  lay_out();
}

void ControlStrip::reveal_picked() {
  const int line_count = int(lines());
  if (lines_in_view_ > 0) {
    const int line = int(picked_) % line_count;
    if (line < first_line_) first_line_ = line;
    if (line >= first_line_ + lines_in_view_) first_line_ = line - lines_in_view_ + 1;
  }
  // After the strip has grown, the old first line could leave blank lines at the bottom; this
  // pulls it back.
  first_line_ = std::clamp(first_line_, 0, std::max(0, line_count - lines_in_view_));
  lay_out();
}

void ControlStrip::lay_out() {
  rows_.clear();
  if (!with_controls_) return;
  rows_.resize(controls_.size());
  const size_t per_column = lines();
  for (size_t i = 0; i < controls_.size(); ++i) {
    const int column = int(i / per_column);
    const int line = int(i % per_column) - first_line_;
    if (line < 0 || line >= lines_in_view_) continue;
    Row row;
    row.box = {strip_.x + kMargin + column * kColumnWidth,
               strip_.y + kStatusHeight + kMargin + line * kRowHeight, kColumnWidth - kMargin,
               kRowHeight};
    const int track_x = row.box.x + kLabelWidth;
    if (controls_.is_slider(i)) {
      row.track = {track_x, row.box.y + kRowHeight / 2 - 3, kTrackWidth, 6};
    } else {
      row.track = {track_x, row.box.y + (kRowHeight - kSwitchBox) / 2, kSwitchBox, kSwitchBox};
    }
    rows_[i] = row;
  }
}

std::string ControlStrip::view_note(bool brief) const {
  if (!with_controls_) return "";
  const int line_count = int(lines());
  if (lines_in_view_ == 0) {
    return brief ? "no room for the controls" : "no room for the controls: enlarge the window";
  }
  if (lines_in_view_ >= line_count) return "";
  if (brief) return "PgUp/PgDn: more controls";
  const int last = first_line_ + lines_in_view_;
  return "control rows " + std::to_string(first_line_ + 1) + "\u2013" + std::to_string(last) +
         " of " + std::to_string(line_count) + ": PgUp/PgDn";
}

void ControlStrip::draw(cairo_t* cr, const std::string& status,
                        const std::vector<std::string>& notes) const {
  cairo_save(cr);
  cairo_rectangle(cr, strip_.x, strip_.y, strip_.width, strip_.height);
  cairo_clip(cr);
  fill(cr, strip_, kStripPaper);
  const Rect status_line{strip_.x, strip_.y, strip_.width, std::min(kStatusHeight, strip_.height)};
  fill(cr, status_line, kStatusPaper);
  const double baseline = strip_.y + kStatusHeight - 7;
  // What is left once the whole status and its gap are drawn; negative when the status alone
  // overfills the line, and then no note with text fits.
  const double room = strip_.width - 2 * kMargin - text_width(cr, status) - kNoteGap;
  std::string right;
  const auto take = [&](const std::string& note) {
    if (note.empty()) return true;
    const std::string wider = right.empty() ? note : note + kNoteSeparator + right;
    if (text_width(cr, wider) > room) return false;
    right = wider;
    return true;
  };
  // The controls' own note first and rightmost; in brief when the line is short, and over
  // the end of the status when even that does not fit.
  if (!take(view_note(false)) && !take(view_note(true))) right = view_note(true);
  // From the last note to the first, each put in front of the others, which keeps their order. The
  // first that does not fit stops the loop, so no earlier note is shown in its place.
  for (auto note = notes.rbegin(); note != notes.rend() && take(*note); ++note) {}
  const double right_x = strip_.x + strip_.width - kMargin - text_width(cr, right);
  draw_text(cr, right_x, baseline, right, kDimInk);
  cairo_save(cr);
  cairo_rectangle(cr, strip_.x, status_line.y, std::max(0.0, right_x - kNoteGap / 2 - strip_.x),
                  status_line.height);
  cairo_clip(cr);
  draw_text(cr, strip_.x + kMargin, baseline, status, kInk);
  cairo_restore(cr);

  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i]) continue;
    const Row& row = *rows_[i];
    if (i == picked_) fill(cr, row.box, kPickedPaper);
    const double text_y = row.box.y + kRowHeight - 6;
    draw_text(cr, row.box.x + 4, text_y, controls_.definition(i).label, kInk);
    const std::optional<double> value = controls_.value(i);
    if (controls_.is_slider(i)) {
      fill(cr, row.track, kTrackInk);
      if (value) {
        const live::ControlDefinition& s = controls_.definition(i);
        // Clamped so that a value outside the slider's range marks the nearer end. A value of 30
        // on -60 to 60 gives 0.75, a marker centred 90 pixels along.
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
    if (rows_[i] && rows_[i]->box.holds(x, y)) return i;
  }
  return std::nullopt;
}

std::optional<Rect> ControlStrip::track(size_t row) const {
  if (row >= rows_.size() || !rows_[row]) return std::nullopt;
  return rows_[row]->track;
}

// The row must be in view, which press() and drag_to() make sure of. Steps are counted from s.min,
// not from zero. With 0 to 360 in steps of 5, 41 pixels along the 120 gives 123, which rounds to
// 125.
double ControlStrip::value_at(size_t row, int x) const {
  const live::ControlDefinition& s = controls_.definition(row);
  const Rect& track = rows_[row]->track;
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
  const Rect& track = rows_[*row]->track;
  // The track is thin; a press anywhere over its length and the row's height counts.
  if (x >= track.x - 4 && x <= track.x + track.width + 4) {
    // A press up to 4 pixels beyond either end gets here too, and value_at() holds it to that
    // end's value. A press on the label only picks the row.
    controls_.set(*row, value_at(*row, x));
    dragging_ = true;
  }
  return true;
}

void ControlStrip::drag_to(int x) {
  // Only x matters, so the pointer may leave the row. The track() test keeps value_at() off a row
  // that is not laid out.
  if (dragging_ && track(picked_)) controls_.set(picked_, value_at(picked_, x));
}

void ControlStrip::wheel(int x, int y, int notches) {
  const std::optional<size_t> row = row_at(x, y);
  if (row && controls_.is_slider(*row)) {
    picked_ = *row;
    controls_.step(*row, notches);
  } else if (strip_.holds(x, y)) {
    scroll_lines(-notches);  // away from you, as a page scrolls: up
  }
}

void ControlStrip::pick_next(int rows) {
  const int count = int(controls_.size());
  // C++ keeps the sign in %, so count is added before the second one: from 0 by -1 of 10 gives -1,
  // then 9.
  picked_ = size_t(((int(picked_) + rows) % count + count) % count);
  reveal_picked();
}

// A page is at least one line, so the top line can still move when none fits.
void ControlStrip::scroll_pages(int pages) { scroll_lines(pages * std::max(1, lines_in_view_)); }

void ControlStrip::change_picked(int steps) { controls_.step(picked_, steps); }

}  // namespace view
