// The strip below the panel: a status line, then the aircraft controls in columns, one row
// each (a slider with its value, or a switch), filled column by column. Rows are picked and
// changed with the mouse (press or drag on a slider, the wheel, a click on a switch) or with
// the keys (up and down pick a row, left and right change it). In a strip lower than the
// controls need, the lines that fit are shown and scroll (Page Up and Page Down, the wheel
// off the sliders, and with the picked row); the status line says so.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/live/aircraft_controls.h"
#include "view_geometry.h"

namespace view {

class ControlStrip {
 public:
  explicit ControlStrip(live::AircraftControls& controls) : controls_(controls) {}

  // Rows of the strip for a window this wide: the status line alone, or with all controls.
  int height(int window_width, bool with_controls) const;
  // Places the rows in `strip` (from view_geometry), as many lines as it holds.
  void place(Rect strip, bool with_controls);

  // The status line: `status` at the left, at the right `notes` in their order and then
  // view_note(). When the line is too narrow for all, the notes at the front are left out
  // first, and view_note() is said in brief.
  void draw(cairo_t* cr, const std::string& status, const std::vector<std::string>& notes) const;
  // While some controls are out of view: which rows are shown and the keys that show the
  // others; empty when all are in view or hidden on purpose.
  std::string view_note(bool brief) const;

  // The control row under a window point, if any.
  std::optional<size_t> row_at(int x, int y) const;
  // A row's slider track or switch box; nullopt while the row is out of view.
  std::optional<Rect> track(size_t row) const;
  // A press on a row picks it; on a slider's track it sets the value there and starts a drag,
  // on a switch it flips it. False when the point is on no row.
  bool press(int x, int y);
  void drag_to(int x);
  void release() { dragging_ = false; }
  bool dragging() const { return dragging_; }
  void wheel(int x, int y, int notches);

  void pick_next(int rows);       // up/down keys; the picked row scrolls into view
  void change_picked(int steps);  // left/right keys
  size_t picked() const { return picked_; }
  void scroll_pages(int pages);  // page up/down keys; the pick stays in view

 private:
  struct Row {
    Rect box;
    Rect track;  // the slider's track or the switch's box
  };
  double value_at(size_t row, int x) const;
  size_t lines() const;          // lines of controls in a column
  void scroll_lines(int lines);  // the pick moves with them when it leaves the view
  void reveal_picked();          // scrolls as little as brings the picked row into view
  void lay_out();                // the rows of the lines in view

  live::AircraftControls& controls_;
  Rect strip_;
  bool with_controls_ = false;
  int columns_ = 1;
  int lines_in_view_ = 0;
  int first_line_ = 0;                    // the top line in view
  std::vector<std::optional<Row>> rows_;  // by control, nullopt out of view; empty: hidden
  size_t picked_ = 0;
  bool dragging_ = false;
};

}  // namespace view
