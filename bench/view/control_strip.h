// The strip below the panel: a status line, then the aircraft controls in columns, one row
// each (a slider with its value, or a switch), filled column by column. Rows are picked and
// changed with the mouse (press or drag on a slider, the wheel, a click on a switch) or with
// the keys (up and down pick a row, left and right change it).
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "aircraft_controls.h"
#include "view_geometry.h"

namespace view {

class ControlStrip {
 public:
  explicit ControlStrip(AircraftControls& controls) : controls_(controls) {}

  // Rows of the strip for a window this wide: the status line alone, or with the controls.
  int height(int window_width, bool with_controls) const;
  // Places the rows in `strip` (from view_geometry).
  void place(Rect strip, bool with_controls);

  void draw(cairo_t* cr, const std::string& status, const std::string& status_right) const;

  // The control row under a window point, if any.
  std::optional<size_t> row_at(int x, int y) const;
  // A row's slider track or switch box; nullopt while the controls are hidden.
  std::optional<Rect> track(size_t row) const;
  // A press on a row picks it; on a slider's track it sets the value there and starts a drag,
  // on a switch it flips it. False when the point is on no row.
  bool press(int x, int y);
  void drag_to(int x);
  void release() { dragging_ = false; }
  bool dragging() const { return dragging_; }
  void wheel(int x, int y, int notches);

  void pick_next(int rows);       // up/down keys
  void change_picked(int steps);  // left/right keys
  size_t picked() const { return picked_; }

 private:
  struct Row {
    Rect box;
    Rect track;  // the slider's track or the switch's box
  };
  double value_at(size_t row, int x) const;

  AircraftControls& controls_;
  Rect strip_;
  std::vector<Row> rows_;  // empty while the controls are hidden
  size_t picked_ = 0;
  bool dragging_ = false;
};

}  // namespace view
